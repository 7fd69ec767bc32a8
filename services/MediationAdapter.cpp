/*
 * Drives an adapter's SDK from the frame loop and turns its callbacks into loads, retries, rewards
 * and revenue reports. Reloads go out straight from the callback, while work on main-thread state
 * is queued for Update, which drains it, takes a due retry and then ticks the SDK.
 */
#include "services/MediationAdapter.h"

#include "platform/log/Log.h"
#include "platform/scene/MainThread.h"
#include "platform/time/Time.h"

namespace TALVORN {

AdNetworkSimulator& MediationAdapter::Sdk() {
    return sdk_.Get();
}

void MediationAdapter::Awake() {
    Sdk();
}

void MediationAdapter::OnDestroy() {
    sdk_.Stop();
}

void MediationAdapter::Update() {
    SLOTFIT_CHECK_MAIN_THREAD();
    ExecuteOnMainThread.Drain();
    if (retry.TakeDue(Time::time)) LoadRewardedAd();
    sdk_.Tick(Time::unscaledTime);
}

AdNetworkListener MediationAdapter::RewardedCallbacks(bool enterWithoutRevenue) {
    AdNetworkListener l;
    l.loaded = [this, enterWithoutRevenue](const std::string&, const LoadedAd& ad) {
        Log::Info("OnRewardedAdLoaded");
        retry.Succeed();
        if (ad.revenue || enterWithoutRevenue) book_->Set(collectionKey_, ad.revenue.value_or(0.0));
    };
    l.loadFailed = [this](const std::string&, const std::string& error) {
        Log::Info("OnRewardedAdLoadFailed: " + error);
        const double delay = retry.Fail();
        // The due time is a plain double that Update reads, so it is set through the queue. A
        // third failure in a row has two before it and waits 1 << 3 = 8 s.
        ExecuteOnMainThread.Enqueue([this, delay] { retry.Schedule(Time::time, delay); });
    };
    l.showFailed = [this](const std::string&, const std::string&) { LoadRewardedAd(); };
    l.closed = [this](const std::string&, bool) { LoadRewardedAd(); };
    l.rewarded = [this](const std::string&) {
        Log::Info("Rewarded ad received reward");
        ExecuteOnMainThread.EnqueueOnce(OnRewardEarned);
    };
    l.paid = [this](const std::string&, const AdImpression& impression) {
        ExecuteOnMainThread.Enqueue([this, impression] { ReportRevenue(impression); });
    };
    return l;
}

void MediationAdapter::Show(Callback<> onCompleted, const std::string& unit, const std::string& placement) {
    SLOTFIT_CHECK_MAIN_THREAD();
    // Stored before the show, because the reward callback runs whatever the slot holds when the
    // queue drains.
    OnRewardEarned = std::move(onCompleted);
    Sdk().Show(unit, placement);
}

}  // namespace TALVORN

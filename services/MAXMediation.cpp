#include "services/MAXMediation.h"

#include "platform/content/Resources.h"
#include "platform/content/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/sdk/EventLog.h"
#include "platform/time/Random.h"
#include "platform/time/Time.h"
#include "services/AdsManager.h"
#include "services/PaidImpression.h"

namespace TALVORN {

void MAXMediation::Describe(TypeBuilder<MAXMediation>&) {}
SLOTFIT_COMPONENT(MAXMediation);

AdNetworkSimulator& MAXMediation::Sdk() {
    if (!sdk_)
        sdk_ = std::make_unique<AdNetworkSimulator>(SimulatorOptions{"max", true, true, Random::Engine()()},
                                                    AdNetworkConfig::Load("max"));
    return *sdk_;
}

void MAXMediation::Awake() {
    Sdk();
}

void MAXMediation::OnDestroy() {
    // Its thread ends first: a callback in flight may still reach this adapter.
    if (sdk_) sdk_->Stop();
    sdk_.reset();
}

void MAXMediation::LoadAdsSettings() {
    maxSettings = Resources::LoadRecord<MAXSettings>("AdsSettings/MAXSettings");
    if (!maxSettings) return;
    maxSdkKey = maxSettings->maxSdkKey;
    rewardedAdUnitId = maxSettings->androidRewardedAdUnitID;
}

void MAXMediation::Initialize() {
    if (isInitialized) return;
    AdNetworkListener l;
    l.initialized = [this](bool ok, const std::string& error) {
        if (!ok) {
            Log::Error("MAX SDK failed to start: " + error);
            return;
        }
        Log::Info("MAX SDK Initialized");
        isInitialized = true;
        if (!rewardedAdUnitId.empty()) {
            AttachRewardedCallbacks();
            LoadRewardedAd();
        }
    };
    Sdk().SetListener(std::move(l));
    Sdk().Initialize(maxSdkKey);  // the key reaches the SDK here, never a log
}

void MAXMediation::AttachRewardedCallbacks() {
    AdNetworkListener l;
    l.loaded = [this](const std::string&, const LoadedAd& ad) {
        Log::Info("OnRewardedAdLoaded");
        retry.Succeed();
        book_->Set("max", ad.revenue.value_or(0.0));
    };
    l.loadFailed = [this](const std::string&, const std::string& error) {
        Log::Info("OnRewardedAdLoadFailed: " + error);
        const double delay = retry.Fail();
        ExecuteOnMainThread.Enqueue([this, delay] { retry.Schedule(Time::time, delay); });
    };
    l.showFailed = [this](const std::string&, const std::string&) { LoadRewardedAd(); };
    l.closed = [this](const std::string&, bool) { LoadRewardedAd(); };
    l.rewarded = [this](const std::string&) {
        Log::Info("Rewarded ad received reward");
        ExecuteOnMainThread.Enqueue([this] {
            Callback<> reward = std::move(OnRewardEarned);
            OnRewardEarned = nullptr;
            if (reward) reward();
        });
    };
    l.paid = [this](const std::string&, const AdImpression& impression) {
        ExecuteOnMainThread.Enqueue([this, impression] { ReportRevenue(impression); });
    };
    Sdk().SetListener(std::move(l));
}

void MAXMediation::LoadRewardedAd() {
    Log::Info("Load Rewarded Ad");
    Sdk().Load(rewardedAdUnitId);
}

bool MAXMediation::IsRewardedAdReady() const {
    return sdk_ && sdk_->IsReady(rewardedAdUnitId);
}

void MAXMediation::ShowRewardedAd(Callback<> OnCompleted) {
    OnRewardEarned = std::move(OnCompleted);
    Sdk().Show(rewardedAdUnitId);
}

void MAXMediation::ShowMediationDebugger() {
    Sdk().OpenTool("Mediation debugger");
}

void MAXMediation::ReportRevenue(const AdImpression& impression) {
    Log::Infof("Interstitial Ad Revenue: {}", impression.revenue);
    ReportPaidImpression(impression, {"AppLovin", impression.adUnit, "applovin_max_sdk", impression.adUnit});
}

void MAXMediation::Update() {
    ExecuteOnMainThread.Drain();
    if (retry.TakeDue(Time::time)) LoadRewardedAd();
    if (sdk_) sdk_->Tick(Time::unscaledTime);
}

}  // namespace TALVORN

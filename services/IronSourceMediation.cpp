#include "services/IronSourceMediation.h"

#include "platform/content/Resources.h"
#include "platform/content/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/sdk/EventLog.h"
#include "platform/time/Random.h"
#include "platform/time/Time.h"
#include "services/AdsManager.h"
#include "services/PaidImpression.h"

namespace TALVORN {

void IronSourceMediation::Describe(TypeBuilder<IronSourceMediation>&) {}
SLOTFIT_COMPONENT(IronSourceMediation);

AdNetworkSimulator& IronSourceMediation::Sdk() {
    if (!sdk_)
        sdk_ = std::make_unique<AdNetworkSimulator>(
            SimulatorOptions{"ironsource", true, true, Random::Engine()()},
            AdNetworkConfig::Load("ironsource"));
    return *sdk_;
}

void IronSourceMediation::Awake() {
    Sdk();
}

void IronSourceMediation::OnDestroy() {
    // Its thread ends first: a callback in flight may still reach this adapter.
    if (sdk_) sdk_->Stop();
    sdk_.reset();
}

void IronSourceMediation::LoadAdsSettings() {
    ironSourceSettings = Resources::LoadRecord<IronSourceSettings>("AdsSettings/IronSourceSettings");
    if (ironSourceSettings) appKey = ironSourceSettings->androidAppKey;
}

void IronSourceMediation::Initialize() {
    if (appKey.empty()) {
        Log::Info("IronSource is not used.");
        return;
    }
    AdNetworkListener l;
    l.initialized = [this](bool ok, const std::string& error) {
        if (!ok) {
            Log::Error("IronSource failed to start: " + error);
            return;
        }
        Log::Info("IronSource initialization complete.");
        AttachCallbacks();
        LoadRewardedAd();
    };
    Sdk().SetListener(std::move(l));
    Sdk().Initialize(appKey);  // rewarded videos load only when LoadRewardedAd asks
}

void IronSourceMediation::AttachCallbacks() {
    AdNetworkListener l;
    l.loaded = [this](const std::string&, const LoadedAd& ad) {
        Log::Info("OnRewardedAdLoaded");
        retry.Succeed();
        if (ad.revenue) book_->Set("ironSource", *ad.revenue);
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
    // The impression-data callback.
    l.paid = [this](const std::string&, const AdImpression& impression) {
        ExecuteOnMainThread.Enqueue([this, impression] { ReportImpression(impression); });
    };
    Sdk().SetListener(std::move(l));
}

void IronSourceMediation::LoadRewardedAd() {
    if (appKey.empty()) return;
    Log::Info("Load Rewarded Ad");
    Sdk().Load("rewardedVideo");
}

bool IronSourceMediation::IsRewardedAdReady() const {
    return !appKey.empty() && sdk_ && sdk_->IsReady("rewardedVideo");
}

void IronSourceMediation::ShowRewardedAd(Callback<> OnCompleted) {
    if (appKey.empty()) return;
    OnRewardEarned = std::move(OnCompleted);
    Sdk().Show("rewardedVideo", "DefaultRewardedVideo");
}

void IronSourceMediation::ShowTestSuite() {
    if (!appKey.empty()) Sdk().OpenTool("Test suite");
}

void IronSourceMediation::EnableTestSuite() {
    if (!appKey.empty()) testSuite_ = true;  // the "is_test_suite" metadata: "enable"
}

void IronSourceMediation::OnApplicationPause(bool paused) {
    if (!appKey.empty()) Sdk().SetPaused(paused);
}

void IronSourceMediation::ReportImpression(const AdImpression& impression) {
    Log::Infof("ironSource Ad Revenue: {}", impression.revenue);
    ReportPaidImpression(impression,
                         {"ironSource", impression.instanceName, "ironsource_sdk", impression.format});
}

void IronSourceMediation::Update() {
    ExecuteOnMainThread.Drain();
    if (retry.TakeDue(Time::time)) LoadRewardedAd();
    if (sdk_) sdk_->Tick(Time::unscaledTime);
}

}  // namespace TALVORN

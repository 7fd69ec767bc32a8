/*
 * Takes one rewarded ad unit through load, show and reload, driven by the callbacks that
 * Initialize registers. LoadAdsSettings has to run first, since an empty unit id makes
 * LoadRewardedAd do nothing. A close or a failed show starts the next load at once, while a failed
 * load waits in retry until Update finds it due.
 */
#include "services/AdmobMediation.h"

#include "platform/content/Resources.h"
#include "platform/content/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/scene/MainThread.h"
#include "platform/sdk/EventLog.h"
#include "platform/time/Time.h"
#include "services/AdsManager.h"

namespace TALVORN {

void AdmobMediation::Describe(TypeBuilder<AdmobMediation>&) {}
SLOTFIT_COMPONENT(AdmobMediation);

AdNetworkSimulator& AdmobMediation::Sdk() {
    return sdk_.Get();
}

void AdmobMediation::Awake() {
    // Called for its side effect: the first access creates the simulator.
    Sdk();
}

void AdmobMediation::OnDestroy() {
    sdk_.Stop();
}

void AdmobMediation::LoadAdsSettings() {
    SLOTFIT_CHECK_MAIN_THREAD();
    admobSettings = Resources::LoadRecord<AdmobSettings>("AdsSettings/AdmobSettings");
    if (!admobSettings) return;
    rewardedAdUnitId = admobSettings->androidRewardedAdUnitID;
    testDeviceId = admobSettings->testDeviceId;
}

void AdmobMediation::Initialize() {
    SLOTFIT_CHECK_MAIN_THREAD();
    if (isInitialized) return;
    Log::Info("Google Mobile Ads Initializing.");
    AdNetworkSimulator& sdk = Sdk();
    // Needed because the callbacks below change plain members and call LoadRewardedAd, which
    // checks for the main thread.
    sdk.RaiseEventsOnMainThread();
    testDeviceIds_ = {"SIMULATOR"};
    if (!testDeviceId.empty()) testDeviceIds_.push_back(testDeviceId);
    AdNetworkListener l;
    l.initialized = [this](bool ok, const std::string&) { OnInitialized(ok); };
    l.loaded = [this](const std::string&, const LoadedAd& ad) {
        Log::Info("Rewarded ad loaded with response : " + ad.responseInfo);
        rewardedAd = ad;
        retry.Succeed();
    };
    l.loadFailed = [this](const std::string&, const std::string& error) {
        Log::Error("Rewarded ad failed to load an ad with error : " + error);
        // The delay is counted on Time::time, the clock TakeDue is given in Update; the two must
        // stay the same.
        retry.Schedule(Time::time, retry.Fail());
    };
    l.opened = [](const std::string&) {
        Log::Info("Rewarded ad full screen content opened.");
        Log::Info("Rewarded ad recorded an impression.");
    };
    l.paid = [this](const std::string&, const AdImpression& impression) { OnPaid(impression); };
    l.rewarded = [this](const std::string&) {
        if (OnRewardEarned) OnRewardEarned();
    };
    // The flag is ignored here because the reward has its own callback; closing only replaces the
    // used ad.
    l.closed = [this](const std::string&, bool) {
        Log::Info("Rewarded ad full screen content closed.");
        LoadRewardedAd();
    };
    l.showFailed = [this](const std::string&, const std::string& error) {
        Log::Error("Rewarded ad failed to open full screen content with error : " + error);
        LoadRewardedAd();
    };
    sdk.SetListener(std::move(l));
    sdk.Initialize("");
}

void AdmobMediation::OnInitialized(bool ok) {
    if (!ok) {
        Log::Error("Google Mobile Ads initialization failed.");
        return;
    }
    Log::Infof("Adapter {} is {}", Sdk().Config().adSource, "Ready");
    Log::Info("Google Mobile Ads initialization complete.");
    isInitialized = true;
    // Keeps a repeated success callback from starting a second first load.
    if (!isLoadAdmobAds) {
        LoadRewardedAd();
        isLoadAdmobAds = true;
    }
}

void AdmobMediation::LoadRewardedAd() {
    SLOTFIT_CHECK_MAIN_THREAD();
    if (rewardedAdUnitId.empty()) return;
    // Dropping the held ad first makes IsRewardedAdReady false until the loaded callback brings a
    // new one.
    rewardedAd.reset();
    Log::Info("Loading the rewarded ad.");
    Sdk().Load(rewardedAdUnitId);
}

bool AdmobMediation::IsRewardedAdReady() const {
    SLOTFIT_CHECK_MAIN_THREAD();
    // Both sides must agree: the loaded callback has stored an ad here, and the SDK still reports
    // the unit as ready.
    return !rewardedAdUnitId.empty() && rewardedAd && sdk_.IsReady(rewardedAdUnitId);
}

void AdmobMediation::ShowRewardedAd(Callback<> OnCompleted) {
    SLOTFIT_CHECK_MAIN_THREAD();
    // Stored before Show, because the rewarded callback reads the action from this member.
    OnRewardEarned = std::move(OnCompleted);
    Sdk().Show(rewardedAdUnitId);
}

void AdmobMediation::ShowAdInspector() {
    SLOTFIT_CHECK_MAIN_THREAD();
    Log::Info("Opening ad Inspector.");
    Sdk().OpenTool("Ad inspector", [](const std::string& error) {
        if (!error.empty())
            Log::Error("Ad Inspector failed to open with error: " + error);
        else
            Log::Info("Ad Inspector opened successfully.");
    });
}

void AdmobMediation::OnPaid(const AdImpression& impression) {
    // Revenue comes in millionths: 12500 micros becomes 0.0125. The division is done in double and
    // narrowed to float afterwards.
    const float value = float(double(impression.valueMicros) / 1000000.0);
    Log::Infof("Rewarded ad paid {} {}.", value, impression.currency);
    AttributionSink::AdRevenue record;
    record.source = "admob_sdk";
    record.revenue = value;
    record.currency = impression.currency;
    record.network = impression.network;
    AttributionSink::TrackAdRevenue(record);
    Log::Infof("Track Rewarded Ad Revenue: {} - {}", record.revenue, record.network);
    // The same value also goes out as an event under the manager's token, which is empty when no
    // manager is live.
    AttributionSink::TrackEvent(AdsManager::ImpressionToken(), value, impression.currency);
}

void AdmobMediation::Update() {
    SLOTFIT_CHECK_MAIN_THREAD();
    // Retries follow the game clock, while the SDK is ticked with unscaled time, so a change of
    // time scale affects only the retries.
    if (retry.TakeDue(Time::time)) LoadRewardedAd();
    sdk_.Tick(Time::unscaledTime);
}

}  // namespace TALVORN

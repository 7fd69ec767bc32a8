/*
 * Starts ironSource, loads and shows its rewarded videos, and reports what they earn. The app key
 * switches the whole class: LoadAdsSettings fills it and must run before Initialize, and while it
 * is empty no method asks the SDK for anything. Once the network has started, the start listener
 * gives way to the rewarded one and the first video is loaded.
 */
#include "services/IronSourceMediation.h"

#include "platform/content/Resources.h"
#include "platform/content/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/scene/MainThread.h"
#include "services/PaidImpression.h"

namespace TALVORN {

namespace {
constexpr const char* kUnit = "rewardedVideo";
}  // namespace

void IronSourceMediation::Describe(TypeBuilder<IronSourceMediation>&) {}
SLOTFIT_COMPONENT(IronSourceMediation);

void IronSourceMediation::LoadAdsSettings() {
    SLOTFIT_CHECK_MAIN_THREAD();
    ironSourceSettings = Resources::LoadRecord<IronSourceSettings>("AdsSettings/IronSourceSettings");
    // Without the settings record the key stays as it was.
    if (ironSourceSettings) appKey = ironSourceSettings->androidAppKey;
}

void IronSourceMediation::Initialize() {
    SLOTFIT_CHECK_MAIN_THREAD();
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
        // The rewarded callbacks and the impression-data callback (paid) in one listener.
        Sdk().SetListener(RewardedCallbacks(false));
        // Loads only after the rewarded listener is in place, so that the outcome of this first
        // load reaches it.
        LoadRewardedAd();
    };
    // Set before Initialize, so that the result of the start is not missed.
    Sdk().SetListener(std::move(l));
    Sdk().Initialize(appKey);  // rewarded videos load only when LoadRewardedAd asks
}

void IronSourceMediation::LoadRewardedAd() {
    if (appKey.empty()) return;
    Log::Info("Load Rewarded Ad");
    Sdk().Load(kUnit);
}

bool IronSourceMediation::IsRewardedAdReady() const {
    SLOTFIT_CHECK_MAIN_THREAD();
    return !appKey.empty() && Ready(kUnit);
}

// Without a key OnCompleted is dropped and not run, so no reward is paid.
void IronSourceMediation::ShowRewardedAd(Callback<> OnCompleted) {
    if (!appKey.empty()) Show(std::move(OnCompleted), kUnit, "DefaultRewardedVideo");
}

void IronSourceMediation::ShowTestSuite() {
    SLOTFIT_CHECK_MAIN_THREAD();
    if (!appKey.empty()) Sdk().OpenTool("Test suite");
}

void IronSourceMediation::EnableTestSuite() {
    SLOTFIT_CHECK_MAIN_THREAD();
    if (!appKey.empty()) testSuite_ = true;  // the "is_test_suite" metadata: "enable"
}

void IronSourceMediation::OnApplicationPause(bool paused) {
    SLOTFIT_CHECK_MAIN_THREAD();
    if (!appKey.empty()) Sdk().SetPaused(paused);
}

// The network and source labels are fixed here, while the instance name and the format come from
// the impression.
void IronSourceMediation::ReportRevenue(const AdImpression& impression) {
    Log::Infof("ironSource Ad Revenue: {}", impression.revenue);
    ReportPaidImpression(impression,
                         {"ironSource", impression.instanceName, "ironsource_sdk", impression.format});
}

}  // namespace TALVORN

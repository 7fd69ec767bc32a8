/*
 * Runs rewarded videos for one ad network on top of the shared adapter. The settings record
 * supplies the key and the ad unit, Initialize starts the SDK with the key, and a successful start
 * swaps in the shared rewarded callbacks and asks for the first ad. LoadAdsSettings has to come
 * before Initialize, which reads what it stored.
 */
#include "services/MAXMediation.h"

#include "platform/content/Resources.h"
#include "platform/content/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/scene/MainThread.h"
#include "services/PaidImpression.h"

namespace TALVORN {

void MAXMediation::Describe(TypeBuilder<MAXMediation>&) {}
SLOTFIT_COMPONENT(MAXMediation);

void MAXMediation::LoadAdsSettings() {
    SLOTFIT_CHECK_MAIN_THREAD();
    maxSettings = Resources::LoadRecord<MAXSettings>("AdsSettings/MAXSettings");
    if (!maxSettings) return;
    maxSdkKey = maxSettings->maxSdkKey;
    rewardedAdUnitId = maxSettings->androidRewardedAdUnitID;
}

void MAXMediation::Initialize() {
    SLOTFIT_CHECK_MAIN_THREAD();
    // The flag is set only by a successful start, so a call after a failed one tries again.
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
            // Attached before the load so that its result finds the rewarded callbacks; true
            // enters an ad without a revenue value as 0.
            Sdk().SetListener(RewardedCallbacks(true));
            LoadRewardedAd();
        }
    };
    Sdk().SetListener(std::move(l));
    Sdk().Initialize(maxSdkKey);  // the key reaches the SDK here, never a log
}

void MAXMediation::LoadRewardedAd() {
    Log::Info("Load Rewarded Ad");
    Sdk().Load(rewardedAdUnitId);
}

bool MAXMediation::IsRewardedAdReady() const {
    SLOTFIT_CHECK_MAIN_THREAD();
    return Ready(rewardedAdUnitId);
}

void MAXMediation::ShowRewardedAd(Callback<> OnCompleted) {
    Show(std::move(OnCompleted), rewardedAdUnitId);
}

void MAXMediation::ShowMediationDebugger() {
    SLOTFIT_CHECK_MAIN_THREAD();
    Sdk().OpenTool("Mediation debugger");
}

void MAXMediation::ReportRevenue(const AdImpression& impression) {
    Log::Infof("Interstitial Ad Revenue: {}", impression.revenue);
    ReportPaidImpression(impression, {"AppLovin", impression.adUnit, "applovin_max_sdk", impression.adUnit});
}

}  // namespace TALVORN

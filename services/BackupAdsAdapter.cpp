/*
 * Loads and shows one rewarded placement, and loads it again after each close. The closed callback
 * puts the reward and the reload on the queue, and Update runs them. LoadAdsSettings must come
 * before Initialize: while the game id is empty, both Initialize and ShowRewardedAd return without
 * touching the SDK.
 */
#include "services/BackupAdsAdapter.h"

#include "platform/content/Resources.h"
#include "platform/content/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/scene/MainThread.h"
#include "platform/time/Time.h"

namespace TALVORN {

void BackupAdsAdapter::Describe(TypeBuilder<BackupAdsAdapter>&) {}
SLOTFIT_COMPONENT(BackupAdsAdapter);

AdNetworkSimulator& BackupAdsAdapter::Sdk() {
    return sdk_.Get();
}

void BackupAdsAdapter::Awake() {
    Sdk();
}

void BackupAdsAdapter::OnDestroy() {
    sdk_.Stop();
}

void BackupAdsAdapter::LoadAdsSettings() {
    SLOTFIT_CHECK_MAIN_THREAD();
    backupAdsSettings = Resources::LoadRecord<BackupAdsSettings>("AdsSettings/BackupAdsSettings");
    if (!backupAdsSettings) return;
    backupGameId = backupAdsSettings->androidGameID;
    backupRewardedAdUnitId = backupAdsSettings->androidRewardedAdUnitID;
}

void BackupAdsAdapter::Initialize() {
    SLOTFIT_CHECK_MAIN_THREAD();
    if (backupGameId.empty()) {
        Log::Info("Backup ad network is not used.");
        return;
    }
    AdNetworkSimulator& sdk = Sdk();
    // isInitialized is set only by the success callback, so the SDK's own state is asked as well.
    if (isInitialized || sdk.IsInitialized()) return;
    AdNetworkListener l;
    l.initialized = [this](bool ok, const AdError& error) {
        if (!ok) {
            Log::Errorf("Backup ad network initialization failed: {} - {}", error.name, error.message);
            return;
        }
        Log::Info("Backup ad network initialization complete.");
        isInitialized = true;
        // The first load waits for a successful start; later ones come from the closed callback.
        Sdk().Load(backupRewardedAdUnitId);
    };
    l.loaded = [this](const std::string& placement, const LoadedAd&) {
        Log::Info("Ad Loaded: " + placement);
        // Other placements are logged but must not set the flag, which AdsManager reads to decide
        // whether this network can show.
        if (placement == backupRewardedAdUnitId) isRewardedAdLoaded = true;
    };
    l.loadFailed = [](const std::string& placement, const AdError& error) {
        Log::Errorf("Error loading Ad Unit {}: {} - {}", placement, error.name, error.message);
    };
    l.showFailed = [](const std::string& placement, const AdError& error) {
        Log::Errorf("Error showing Ad Unit {}: {} - {}", placement, error.name, error.message);
    };
    l.opened = [](const std::string& placement) { Log::Info("Start Show Ad Unit " + placement); };
    l.closed = [this](const std::string& placement, bool watched) {
        Log::Info("Complete Show Ad Unit " + placement);
        if (placement != backupRewardedAdUnitId) return;
        // An ad closed before its end earns no reward, but is still replaced by the reload below.
        if (watched) {
            Log::Info("Backup rewarded ad completed");
            ExecuteOnMainThread.EnqueueOnce(OnRewardEarned);
        }
        ExecuteOnMainThread.Enqueue([this] {
            // Cleared before Load, so that the new load's own result cannot be wiped out
            // afterwards.
            isRewardedAdLoaded = false;
            Sdk().Load(backupRewardedAdUnitId);
        });
    };
    // The listener must be in place before Initialize, whose outcome starts the first load.
    sdk.SetListener(std::move(l));
    sdk.Initialize(backupGameId);  // test mode off
}

void BackupAdsAdapter::ShowRewardedAd(Callback<> OnCompleted) {
    SLOTFIT_CHECK_MAIN_THREAD();
    if (backupGameId.empty()) return;
    // Stored before Show, because the closed callback queues the action from this member.
    OnRewardEarned = std::move(OnCompleted);
    Log::Info("Showing the backup network's rewarded placement " + backupRewardedAdUnitId);
    Sdk().Show(backupRewardedAdUnitId);
}

void BackupAdsAdapter::Update() {
    SLOTFIT_CHECK_MAIN_THREAD();
    // The queue is drained before the tick, so work queued by callbacks during the tick waits for
    // the next Update.
    ExecuteOnMainThread.Drain();
    sdk_.Tick(Time::unscaledTime);
}

}  // namespace TALVORN

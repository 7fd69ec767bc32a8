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

std::string BackupAdsAdapter::Label(const std::string& placement) const {
    return placement == backupRewardedAdUnitId ? "rewarded placement" : "other placement";
}

void BackupAdsAdapter::Initialize() {
    SLOTFIT_CHECK_MAIN_THREAD();
    if (backupGameId.empty()) {
        Log::Info("Backup ad network is not used.");
        return;
    }
    AdNetworkSimulator& sdk = Sdk();
    if (isInitialized || sdk.IsInitialized()) return;
    AdNetworkListener l;
    l.initialized = [this](bool ok, const std::string& error) {
        if (!ok) {
            Log::Errorf("Backup ad network initialization failed: INITIALIZATION_FAILED - {}", error);
            return;
        }
        Log::Info("Backup ad network initialization complete.");
        isInitialized = true;
        Sdk().Load(backupRewardedAdUnitId);
    };
    l.loaded = [this](const std::string& placement, const LoadedAd&) {
        Log::Info("Ad Loaded: " + Label(placement));
        if (placement == backupRewardedAdUnitId) isRewardedAdLoaded = true;
    };
    l.loadFailed = [this](const std::string& placement, const std::string& message) {
        Log::Errorf("Error loading Ad Unit {}: {} - {}", Label(placement), "NO_FILL", message);
    };
    l.showFailed = [this](const std::string& placement, const std::string& message) {
        Log::Errorf("Error showing Ad Unit {}: {} - {}", Label(placement), "NOT_READY", message);
    };
    l.opened = [this](const std::string& placement) { Log::Info("Start Show Ad Unit " + Label(placement)); };
    l.closed = [this](const std::string& placement, bool watched) {
        Log::Info("Complete Show Ad Unit " + Label(placement));
        if (placement != backupRewardedAdUnitId) return;
        if (watched) {
            Log::Info("Backup rewarded ad completed");
            ExecuteOnMainThread.EnqueueOnce(OnRewardEarned);
        }
        ExecuteOnMainThread.Enqueue([this] {
            isRewardedAdLoaded = false;
            Sdk().Load(backupRewardedAdUnitId);
        });
    };
    sdk.SetListener(std::move(l));
    sdk.Initialize(backupGameId);  // test mode off
}

void BackupAdsAdapter::ShowRewardedAd(Callback<> OnCompleted) {
    SLOTFIT_CHECK_MAIN_THREAD();
    if (backupGameId.empty()) return;
    OnRewardEarned = std::move(OnCompleted);
    Log::Info("Showing the backup network's " + Label(backupRewardedAdUnitId));
    Sdk().Show(backupRewardedAdUnitId);
}

void BackupAdsAdapter::Update() {
    SLOTFIT_CHECK_MAIN_THREAD();
    ExecuteOnMainThread.Drain();
    sdk_.Tick(Time::unscaledTime);
}

}  // namespace TALVORN

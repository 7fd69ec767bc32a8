#include "services/BackupAdsAdapter.h"

#include "platform/content/Resources.h"
#include "platform/content/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/time/Random.h"
#include "platform/time/Time.h"

namespace TALVORN {

void BackupAdsAdapter::Describe(TypeBuilder<BackupAdsAdapter>&) {}
SLOTFIT_COMPONENT(BackupAdsAdapter);

AdNetworkSimulator& BackupAdsAdapter::Sdk() {
    if (!sdk_)
        sdk_ = std::make_unique<AdNetworkSimulator>(
            SimulatorOptions{"backup", true, true, Random::Engine()()}, AdNetworkConfig::Load("backup"));
    return *sdk_;
}

void BackupAdsAdapter::Awake() {
    Sdk();
}

void BackupAdsAdapter::OnDestroy() {
    // Its thread ends first: a callback in flight may still reach this adapter.
    if (sdk_) sdk_->Stop();
    sdk_.reset();
}

void BackupAdsAdapter::LoadAdsSettings() {
    backupAdsSettings = Resources::LoadRecord<BackupAdsSettings>("AdsSettings/BackupAdsSettings");
    if (!backupAdsSettings) return;
    backupGameId = backupAdsSettings->androidGameID;
    backupRewardedAdUnitId = backupAdsSettings->androidRewardedAdUnitID;
}

void BackupAdsAdapter::Initialize() {
    if (backupGameId.empty()) {
        Log::Info("Backup ad network is not used.");
        return;
    }
    AdNetworkSimulator& sdk = Sdk();
    if (isInitialized || sdk.IsInitialized()) return;
    AdNetworkListener l;
    l.initialized = [this](bool ok, const AdError& error) {
        if (!ok) {
            Log::Errorf("Backup ad network initialization failed: {} - {}", error.name, error.message);
            return;
        }
        Log::Info("Backup ad network initialization complete.");
        isInitialized = true;
        Sdk().Load(backupRewardedAdUnitId);
    };
    l.loaded = [this](const std::string& placement, const LoadedAd&) {
        Log::Info("Ad Loaded: " + placement);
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
        if (watched) {
            Log::Info("Backup rewarded ad completed");
            ExecuteOnMainThread.Enqueue([this] {
                Callback<> reward = std::move(OnRewardEarned);
                OnRewardEarned = nullptr;
                if (reward) reward();
            });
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
    if (backupGameId.empty()) return;
    OnRewardEarned = std::move(OnCompleted);
    Log::Info("Showing the backup network's rewarded placement " + backupRewardedAdUnitId);
    Sdk().Show(backupRewardedAdUnitId);
}

void BackupAdsAdapter::Update() {
    ExecuteOnMainThread.Drain();
    if (sdk_) sdk_->Tick(Time::unscaledTime);
}

}  // namespace TALVORN

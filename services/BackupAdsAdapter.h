// The standalone backup network: no mediation, one rewarded placement. Pays the reward only for a
// video watched to the end, then loads the placement again; a failed start or load is not retried.
#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "core/Callback.h"
#include "platform/scene/Component.h"
#include "platform/sdk/AdNetworkSimulator.h"
#include "services/AdapterSdk.h"
#include "services/BackupAdsSettings.h"
#include "services/MainThreadQueue.h"

template <typename T>
class TypeBuilder;

namespace TALVORN {

class BackupAdsAdapter : public Component {
  public:
    std::atomic<bool> isInitialized{false};
    std::shared_ptr<BackupAdsSettings> backupAdsSettings;
    std::string backupGameId;
    std::string backupRewardedAdUnitId;
    Callback<> OnRewardEarned;
    MainThreadQueue ExecuteOnMainThread;
    std::atomic<bool> isRewardedAdLoaded{false};

    static void Describe(TypeBuilder<BackupAdsAdapter>& t);

    void LoadAdsSettings();
    void Initialize();
    bool IsRewardedAdReady() const { return !backupGameId.empty() && isRewardedAdLoaded; }
    void ShowRewardedAd(Callback<> OnCompleted);

    AdNetworkSimulator& Sdk();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    AdapterSdk sdk_{"backup", true};
};

}  // namespace TALVORN

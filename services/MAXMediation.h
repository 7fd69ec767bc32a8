// The MAX adapter: one of the two mediation networks that compete for every rewarded video. Its
// SDK calls back on its own thread: load results go straight into the manager's collection, the
// reward and revenue reports through this adapter's main-thread queue.
#pragma once

#include <memory>
#include <string>

#include "core/Callback.h"
#include "platform/scene/Component.h"
#include "platform/sdk/AdNetworkSimulator.h"
#include "services/LoadRetry.h"
#include "services/MAXSettings.h"
#include "services/MainThreadQueue.h"
#include "services/RewardedAdBook.h"

template <typename T>
class TypeBuilder;

namespace TALVORN {

class MAXMediation : public Component {
  public:
    std::atomic<bool> isInitialized{false};
    std::shared_ptr<MAXSettings> maxSettings;
    std::string maxSdkKey;
    std::string rewardedAdUnitId;
    LoadRetry retry;
    Callback<> OnRewardEarned;
    MainThreadQueue ExecuteOnMainThread;

    static void Describe(TypeBuilder<MAXMediation>& t);

    void LoadAdsSettings();
    void Initialize();
    void LoadRewardedAd();
    bool IsRewardedAdReady() const;
    void ShowRewardedAd(Callback<> OnCompleted);
    void ShowMediationDebugger();

    // Where loaded ads are entered; the manager hands over its own.
    void UseCollection(std::shared_ptr<RewardedAdBook> book) { book_ = std::move(book); }
    AdNetworkSimulator& Sdk();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void AttachRewardedCallbacks();
    void ReportRevenue(const AdImpression& impression);
    std::shared_ptr<RewardedAdBook> book_ = std::make_shared<RewardedAdBook>();
    std::unique_ptr<AdNetworkSimulator> sdk_;
};

}  // namespace TALVORN

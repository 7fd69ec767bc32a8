// The ironSource adapter: the other mediation network. Built like the MAX adapter; it loads
// rewarded videos only when asked, reports revenue through its impression data, and with an empty
// app key does nothing at all.
#pragma once

#include <memory>
#include <string>

#include "core/Callback.h"
#include "platform/scene/Component.h"
#include "platform/sdk/AdNetworkSimulator.h"
#include "services/IronSourceSettings.h"
#include "services/LoadRetry.h"
#include "services/MainThreadQueue.h"
#include "services/RewardedAdBook.h"

template <typename T>
class TypeBuilder;

namespace TALVORN {

class IronSourceMediation : public Component {
  public:
    std::shared_ptr<IronSourceSettings> ironSourceSettings;
    std::string appKey;
    LoadRetry retry;
    Callback<> OnRewardEarned;
    MainThreadQueue ExecuteOnMainThread;

    static void Describe(TypeBuilder<IronSourceMediation>& t);

    void LoadAdsSettings();
    void Initialize();
    void LoadRewardedAd();
    bool IsRewardedAdReady() const;
    void ShowRewardedAd(Callback<> OnCompleted);
    void ShowTestSuite();
    void LaunchTestSuite() { ShowTestSuite(); }
    void EnableTestSuite();
    bool TestSuiteEnabled() const { return testSuite_; }
    void OnApplicationPause(bool paused) override;

    void UseCollection(std::shared_ptr<RewardedAdBook> book) { book_ = std::move(book); }
    AdNetworkSimulator& Sdk();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void AttachCallbacks();
    void ReportImpression(const AdImpression& impression);
    std::shared_ptr<RewardedAdBook> book_ = std::make_shared<RewardedAdBook>();
    std::unique_ptr<AdNetworkSimulator> sdk_;
    bool testSuite_ = false;
};

}  // namespace TALVORN

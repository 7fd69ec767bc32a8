// The AdMob adapter: one of the two backup networks. Starts its SDK (asking it to raise every ad
// event on the main thread, so it needs no queue of its own), keeps one rewarded ad loaded, retries
// failed loads with the back-off, shows the ad with the caller's reward action and reports paid
// impressions to attribution.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Callback.h"
#include "platform/scene/Component.h"
#include "platform/sdk/AdNetworkSimulator.h"
#include "services/AdapterSdk.h"
#include "services/AdmobSettings.h"
#include "services/LoadRetry.h"

template <typename T>
class TypeBuilder;

namespace TALVORN {

class AdmobMediation : public Component {
  public:
    bool isInitialized = false;
    std::shared_ptr<AdmobSettings> admobSettings;
    std::string rewardedAdUnitId;
    std::string testDeviceId;
    bool isLoadAdmobAds = false;
    std::optional<LoadedAd> rewardedAd;
    LoadRetry retry;
    Callback<> OnRewardEarned;

    static void Describe(TypeBuilder<AdmobMediation>& t);

    void LoadAdsSettings();
    void Initialize();
    bool IsInitialized() const { return isInitialized; }
    void LoadRewardedAd();
    bool IsRewardedAdReady() const;
    void ShowRewardedAd(Callback<> OnCompleted);
    void ShowAdInspector();

    // The test devices of the last request configuration.
    const std::vector<std::string>& TestDeviceIds() const { return testDeviceIds_; }
    AdNetworkSimulator& Sdk();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void OnInitialized(bool ok);
    void OnPaid(const AdImpression& impression);
    AdapterSdk sdk_{"admob", false};
    std::vector<std::string> testDeviceIds_;
};

}  // namespace TALVORN

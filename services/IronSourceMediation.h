// The ironSource adapter: the other mediation network. Built like the MAX adapter (MediationAdapter);
// it loads rewarded videos only when asked, reports revenue through its impression data, and with an
// empty app key does nothing at all.
#pragma once

#include <memory>
#include <string>

#include "services/IronSourceSettings.h"
#include "services/MediationAdapter.h"

template <typename T>
class TypeBuilder;

namespace TALVORN {

class IronSourceMediation : public MediationAdapter {
  public:
    IronSourceMediation() : MediationAdapter("ironsource", "ironSource") {}

    std::shared_ptr<IronSourceSettings> ironSourceSettings;
    std::string appKey;

    static void Describe(TypeBuilder<IronSourceMediation>& t);

    void LoadAdsSettings();
    void Initialize();
    void LoadRewardedAd() override;
    bool IsRewardedAdReady() const;
    void ShowRewardedAd(Callback<> OnCompleted);
    void ShowTestSuite();
    void LaunchTestSuite() { ShowTestSuite(); }
    void EnableTestSuite();
    bool TestSuiteEnabled() const { return testSuite_; }
    void OnApplicationPause(bool paused) override;

  private:
    void ReportRevenue(const AdImpression& impression) override;
    bool testSuite_ = false;
};

}  // namespace TALVORN

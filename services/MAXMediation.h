// The MAX adapter: one of the two mediation networks that compete for every rewarded video. Its
// SDK calls back on its own thread: load results go straight into the manager's collection, the
// reward and revenue reports through this adapter's main-thread queue (MediationAdapter).
#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "services/MAXSettings.h"
#include "services/MediationAdapter.h"

template <typename T>
class TypeBuilder;

namespace TALVORN {

class MAXMediation : public MediationAdapter {
  public:
    MAXMediation() : MediationAdapter("max", "max") {}

    std::atomic<bool> isInitialized{false};
    std::shared_ptr<MAXSettings> maxSettings;
    std::string maxSdkKey;
    std::string rewardedAdUnitId;

    static void Describe(TypeBuilder<MAXMediation>& t);

    void LoadAdsSettings();
    void Initialize();
    void LoadRewardedAd() override;
    bool IsRewardedAdReady() const;
    void ShowRewardedAd(Callback<> OnCompleted);
    void ShowMediationDebugger();

  private:
    void ReportRevenue(const AdImpression& impression) override;
};

}  // namespace TALVORN

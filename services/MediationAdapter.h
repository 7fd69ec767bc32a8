// What the two mediation adapters (MAX, ironSource) share: their simulated SDK, made at creation and
// stopped first at destruction; each frame the drain of their main-thread queue, the timed retry and
// the SDK's tick; and the rewarded callbacks both attach: a loaded ad entered in the manager's
// collection, the back-off after a failed load, a reload after a closed or failed show, the reward
// and the revenue report handed to the main thread.
#pragma once

#include <memory>
#include <string>

#include "core/Callback.h"
#include "platform/scene/Component.h"
#include "platform/sdk/AdNetworkSimulator.h"
#include "services/AdapterSdk.h"
#include "services/LoadRetry.h"
#include "services/MainThreadQueue.h"
#include "services/RewardedAdBook.h"

namespace TALVORN {

class MediationAdapter : public Component {
  public:
    LoadRetry retry;
    Callback<> OnRewardEarned;
    MainThreadQueue ExecuteOnMainThread;

    // Any thread: the SDK's callbacks reload from its own.
    virtual void LoadRewardedAd() = 0;

    // Where loaded ads are entered; the manager hands over its own.
    void UseCollection(std::shared_ptr<RewardedAdBook> book) { book_ = std::move(book); }
    AdNetworkSimulator& Sdk();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  protected:
    // `network` names the simulator and its settings file; `collectionKey` the adapter's entry.
    MediationAdapter(const char* network, const char* collectionKey)
        : sdk_(network, true), collectionKey_(collectionKey) {}

    // The shared rewarded callbacks. A load without a revenue value is entered as 0 when
    // `enterWithoutRevenue`, else not at all.
    AdNetworkListener RewardedCallbacks(bool enterWithoutRevenue);
    // Whether the SDK, once made, has an ad of `unit` ready.
    bool Ready(const std::string& unit) const { return sdk_.IsReady(unit); }
    // Keeps the reward action and shows the ad.
    void Show(Callback<> onCompleted, const std::string& unit, const std::string& placement = "");
    // A paid impression, run on the main thread.
    virtual void ReportRevenue(const AdImpression& impression) = 0;

  private:
    AdapterSdk sdk_;
    const char* collectionKey_;
    std::shared_ptr<RewardedAdBook> book_ = std::make_shared<RewardedAdBook>();
};

}  // namespace TALVORN

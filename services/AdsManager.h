// Which network shows a rewarded video. Owns the four adapters: the two mediation networks compete
// on the revenue they report (the collection), a competitor's stale ad is reloaded, and the two
// backup networks fill in. Requests run from the manager's main-thread queue, in the next frame.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/Callback.h"
#include "core/Singleton.h"
#include "platform/content/EnumNames.h"
#include "platform/scene/Ref.h"
#include "services/MainThreadQueue.h"
#include "services/RewardedAdBook.h"

template <typename T>
class TypeBuilder;

namespace TALVORN {

class MAXMediation;
class IronSourceMediation;
class AdmobMediation;
class BackupAdsAdapter;

enum class BackupAdNetworkType : int32_t { StandaloneNetwork = 0, Admob = 1 };

class AdsManager : public Singleton<AdsManager> {
  public:
    Ref<MAXMediation> max;
    Ref<IronSourceMediation> ironSource;
    Ref<AdmobMediation> admob;
    Ref<BackupAdsAdapter> backupAds;
    std::string adImpressionKeyAdjust;
    bool testMode = false;
    MainThreadQueue ExecuteOnMainThread;
    std::shared_ptr<RewardedAdBook> RewardedAdCollection = std::make_shared<RewardedAdBook>();
    float adTimeOut = 30.0f;

    static void Describe(TypeBuilder<AdsManager>& t);

    BackupAdNetworkType BackupAdNetwork() const { return backupAdNetwork_; }

    void ShowRewardedAd(Callback<> OnCompleted);
    bool IsRewardedAdReady() const;
    void ShowBackupRewardedAd(Callback<> OnCompleted);
    void SetBackupNetwork(int id);
    void SetAdTimeOut(float time) { adTimeOut = time; }
    void OnOpenMAXTestMode();
    void OnOpenISTestMode();
    void OnOpenAdmobTestMode();

    // The rewarded choice, as the queue runs it (`now`: the game clock): what to show, what to reload.
    enum class Pick : int { Backup, MAX, IronSource, Nothing };
    struct Choice {
        Pick show = Pick::Backup;
        bool reloadMAX = false, reloadIronSource = false;
    };
    Choice PickRewardedAd(double now);
    void ChooseRewardedAd(Callback<> OnCompleted, double now);

    // The live manager's attribution token for ad revenue; empty without one.
    static std::string ImpressionToken();

    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    bool IsStale(const char* key, double now) const;
    BackupAdNetworkType backupAdNetwork_ = BackupAdNetworkType::StandaloneNetwork;
    RewardedAdBook::Entries scratch_;
};

}  // namespace TALVORN

SLOTFIT_ENUM(TALVORN::BackupAdNetworkType, StandaloneNetwork, Admob);

/*
 * Queues each show request and, when Update drains the queue, picks a network and acts on the
 * choice. PickRewardedAd only decides, from the revenue entries and the readiness of the two
 * mediation adapters; ChooseRewardedAd then does the showing and reloading. With no entries, the
 * request goes to the backup pair. Awake gives the adapters their settings before Start
 * initializes them.
 */
#include "services/AdsManager.h"

#include "platform/content/Resources.h"
#include "platform/content/StaticInstances.h"
#include "platform/content/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "services/AdmobMediation.h"
#include "services/BackupAdsAdapter.h"
#include "services/IronSourceMediation.h"
#include "services/MAXMediation.h"
#include "services/TestMode.h"

namespace TALVORN {

void AdsManager::Describe(TypeBuilder<AdsManager>& t) {
    t.Field("max", &AdsManager::max)
        .Field("ironSource", &AdsManager::ironSource)
        .Field("admob", &AdsManager::admob)
        .Field("backupAds", &AdsManager::backupAds)
        .Field("adImpressionKeyAdjust", &AdsManager::adImpressionKeyAdjust)
        .Field("testMode", &AdsManager::testMode)
        .Field("adTimeOut", &AdsManager::adTimeOut);
    t.Method("OnOpenMAXTestMode", &AdsManager::OnOpenMAXTestMode)
        .Method("OnOpenISTestMode", &AdsManager::OnOpenISTestMode)
        .Method("OnOpenAdmobTestMode", &AdsManager::OnOpenAdmobTestMode);
}
SLOTFIT_COMPONENT(AdsManager);
SLOTFIT_STATIC_INSTANCE(AdsManager, AdsManager::HasInstance() ? AdsManager::Instance() : nullptr);

std::string AdsManager::ImpressionToken() {
    return HasInstance() ? Instance()->adImpressionKeyAdjust : std::string();
}

void AdsManager::Awake() {
    // When registration is refused, none of the adapters is given the collection or its settings.
    if (!RegisterInstance()) return;
    // Both competitors share the one collection that PickRewardedAd compares, so it must be handed
    // over before they start.
    if (max) max->UseCollection(RewardedAdCollection);
    if (ironSource) ironSource->UseCollection(RewardedAdCollection);
    if (max) max->LoadAdsSettings();
    if (ironSource) ironSource->LoadAdsSettings();
    if (admob) admob->LoadAdsSettings();
    if (backupAds) backupAds->LoadAdsSettings();
    // The switch acts only once the adapter holds its key, and only before its SDK starts.
    if (testMode && ironSource) ironSource->EnableTestSuite();
}

void AdsManager::Start() {
    if (IsDuplicate()) return;
    if (testMode) {
        if (auto tmpl = Resources::LoadTemplate("Templates/TestMode")) {
            SceneObject* screen = tmpl->Instantiate(sceneObject());
            screen->name = "TestMode";
            if (TestMode* mode = screen->GetComponent<TestMode>()) {
                if (Button* b = mode->btnShowMAXMediationDebugger.Get())
                    b->onClick.AddListener([this] { OnOpenMAXTestMode(); });
                if (Button* b = mode->btnShowIronSourceTestSuite.Get())
                    b->onClick.AddListener([this] { OnOpenISTestMode(); });
                if (Button* b = mode->btnShowAdmobAdInspector.Get())
                    b->onClick.AddListener([this] { OnOpenAdmobTestMode(); });
                mode->OnOpen();
            } else {
                Log::Error("The TestMode template has no TestMode component");
            }
        }
    }
    // The clock is set here as well, because the Update that refreshes it each frame comes only
    // after the adapters have been started.
    RewardedAdCollection->SetClock(Time::time);
    if (max) max->Initialize();
    if (ironSource) ironSource->Initialize();
    if (backupAds) backupAds->Initialize();
    if (admob) admob->Initialize();
}

void AdsManager::Update() {
    // Refreshed before the queue runs, so the collection and a choice made in Drain use the same
    // time.
    RewardedAdCollection->SetClock(Time::time);
    ExecuteOnMainThread.Drain();
}

void AdsManager::ShowRewardedAd(Callback<> OnCompleted) {
    // Time::time is read when the queued action runs, not when the ad is asked for, so staleness
    // is judged at the moment of choice.
    ExecuteOnMainThread.Enqueue(
        [this, done = std::move(OnCompleted)]() mutable { ChooseRewardedAd(std::move(done), Time::time); });
}

bool AdsManager::IsRewardedAdReady() const {
    return (max && max->IsRewardedAdReady()) || (ironSource && ironSource->IsRewardedAdReady()) ||
           (backupAds && backupAds->IsRewardedAdReady()) || (admob && admob->IsRewardedAdReady());
}

bool AdsManager::IsStale(const char* key, double now) const {
    RewardedAdEntry entry;
    // A missing entry is not stale. The comparison is strict: with a timeout of 30 and a load at
    // 100, the ad is still fresh at 130 and stale just after.
    return RewardedAdCollection->Find(key, entry) && now - entry.loadTime > adTimeOut;
}

AdsManager::Choice AdsManager::PickRewardedAd(double now) {
    Choice c;
    // Works on a copy; best points into scratch_, so scratch_ must not change until the choice is
    // made.
    RewardedAdCollection->CopyTo(scratch_);
    if (scratch_.empty()) return c;  // the backup choice
    const std::pair<std::string, RewardedAdEntry>* best = &scratch_.front();
    // The negated test lets the later entry win a tie: for revenues 0.05, 0.02, 0.05 the third is
    // kept.
    for (const auto& entry : scratch_)
        if (!(best->second.revenue > entry.second.revenue)) best = &entry;
    const bool bestIsMAX = best->first == "max";
    // A best entry under any other key ends in showing nothing; it does not fall through to the
    // backup networks.
    if (!bestIsMAX && best->first != "ironSource") {
        c.show = Pick::Nothing;
        return c;
    }
    const bool maxReady = max && max->IsRewardedAdReady();
    const bool isReady = ironSource && ironSource->IsRewardedAdReady();
    // The stale reload is asked only after the first choice was shown.
    if (bestIsMAX && maxReady) {
        c.show = Pick::MAX;
        c.reloadIronSource = ironSource && IsStale("ironSource", now);
    } else if (!bestIsMAX && isReady) {
        c.show = Pick::IronSource;
        c.reloadMAX = max && IsStale("max", now);
    } else if (bestIsMAX && isReady) {
        // The better payer is not ready, so the other stands in, and no stale reload is asked for.
        c.show = Pick::IronSource;
    } else if (!bestIsMAX && maxReady) {
        c.show = Pick::MAX;
    }
    // If there are entries but neither network is ready, show still holds its default, Backup.
    return c;
}

void AdsManager::ChooseRewardedAd(Callback<> OnCompleted, double now) {
    const Choice c = PickRewardedAd(now);
    switch (c.show) {
        // The pointers need no check here: PickRewardedAd names a network, or asks for its reload,
        // only after finding its pointer set.
        case Pick::MAX:
            max->ShowRewardedAd(std::move(OnCompleted));
            break;
        case Pick::IronSource:
            ironSource->ShowRewardedAd(std::move(OnCompleted));
            break;
        case Pick::Backup:
            ShowBackupRewardedAd(std::move(OnCompleted));
            break;
        case Pick::Nothing:
            // OnCompleted is dropped without being called.
            break;
    }
    if (c.reloadMAX) max->LoadRewardedAd();
    if (c.reloadIronSource) ironSource->LoadRewardedAd();
}

void AdsManager::ShowBackupRewardedAd(Callback<> OnCompleted) {
    // This adapter's readiness is read from its fields: it needs a game id and a finished load.
    const bool backupReady = backupAds && !backupAds->backupGameId.empty() && backupAds->isRewardedAdLoaded;
    const bool admobReady = admob && admob->IsRewardedAdReady();
    // The setting decides only which network is tried first. With Admob set but not ready, the
    // standalone network is used if it can show, and the other way round.
    switch (backupAdNetwork_) {
        case BackupAdNetworkType::Admob:
            if (admobReady)
                admob->ShowRewardedAd(std::move(OnCompleted));
            else if (backupReady)
                backupAds->ShowRewardedAd(std::move(OnCompleted));
            else
                Log::Info("Rewarded Ad is not ready");
            return;
        case BackupAdNetworkType::StandaloneNetwork:
            if (backupReady)
                backupAds->ShowRewardedAd(std::move(OnCompleted));
            else if (admobReady)
                admob->ShowRewardedAd(std::move(OnCompleted));
            else
                Log::Info("Rewarded Ad is not ready");
            return;
    }
    Log::Info("default");
}

void AdsManager::SetBackupNetwork(int id) {
    // Other ids leave the setting as it was, so the switch in ShowBackupRewardedAd meets only the
    // two values it handles.
    if (id == 0 || id == 1) backupAdNetwork_ = BackupAdNetworkType(id);
}

void AdsManager::OnOpenMAXTestMode() {
    if (max) max->ShowMediationDebugger();
}

void AdsManager::OnOpenISTestMode() {
    if (ironSource) ironSource->ShowTestSuite();
}

void AdsManager::OnOpenAdmobTestMode() {
    if (admob) admob->ShowAdInspector();
}

}  // namespace TALVORN

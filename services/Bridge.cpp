/*
 * Forwards game calls to the services, ads and cross-promotion managers, looking each manager up
 * at the time of the call and forwarding nothing when there is none. The bridge itself is found or
 * made in the scene on first use, and Awake claims the same slot, so a second copy destroys its
 * own object. Once the live instance has been destroyed the slot counts as quitting and Instance
 * returns null, so callers must test the pointer.
 */
#include "services/Bridge.h"

#include "platform/content/StaticInstances.h"
#include "platform/content/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/sdk/EventLog.h"
#include "platform/sdk/UrlOpener.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "services/AdsManager.h"
#include "services/CrossAdsManager.h"
#include "services/ServicesManager.h"

void Bridge::Describe(TypeBuilder<Bridge>& t) {
    t.Field("storeHost", &Bridge::storeHost)
        .Field("makerHost", &Bridge::makerHost)
        .Field("packageIdentifier", &Bridge::packageIdentifier);
    t.Method("OpenRate", &Bridge::OpenRate)
        .Method("TermsOfService", &Bridge::TermsOfService)
        .Method("PrivacyPolicy", &Bridge::PrivacyPolicy);
}
SLOTFIT_COMPONENT(Bridge);
SLOTFIT_STATIC_INSTANCE(Bridge, Bridge::instance.Get());

// The slot is tested again under the lock, so a second first-time caller that had to wait sees the
// claim and makes no other bridge. With no current engine the result is null without an error, and
// a later call may still succeed.
Bridge* Bridge::Instance() {
    if (instance.Quitting()) {
        Log::Error(
            "[Singleton] Instance 'Bridge' already destroyed on application quit. Won't create again - "
            "returning null.");
        return nullptr;
    }
    if (!instance) {
        std::lock_guard lock(lockObject);
        if (!instance) {
            Engine* engine = Engine::Current();
            if (!engine) return nullptr;
            Bridge* found = engine->GetScene().FindObjectOfType<Bridge>(true);
            // A bridge made here has the default hosts and package identifier, so one already in
            // the scene is taken first.
            if (!found) found = engine->GetScene().CreateObject("Bridge")->AddComponent<Bridge>();
            instance.Claim(found, "Bridge");
        }
    }
    return instance.Get();
}

void Bridge::Awake() {
    if (!instance.Claim(this, "Bridge")) Destroy(sceneObject());
}

void Bridge::OnDestroy() {
    // Only the live instance going marks the end; a duplicate removing itself does not.
    if (instance.Get() == this || !instance) instance.SetQuitting();
}

// Pads below ten and cuts nothing: 0 gives "00" and 120 stays "120".
std::string Bridge::LevelText(int lv) {
    return (lv < 10 ? "0" : "") + std::to_string(lv);
}

void Bridge::SendEventLoadLevel(int lv) {
    const std::string nn = LevelText(lv);
    Log::Info("Load Level " + nn);
    SendEventToFirebase("LevelLoaded_" + nn);
}

void Bridge::SendEventShowHint(int lv) {
    const std::string nn = LevelText(lv);
    Log::Info("Hint Level " + nn);
    SendEventToFirebase("Hint_" + nn);
}

void Bridge::SendEventToFirebase(const std::string& eventName) {
    if (TALVORN::ServicesManager* services = TALVORN::ServicesManager::Instance())
        services->LogEventFirebase(eventName);
}

void Bridge::SendEventToAdjust(const std::string& eventToken) {
    if (TALVORN::ServicesManager* services = TALVORN::ServicesManager::Instance())
        services->LogEventAdjust(eventToken);
}

void Bridge::ShowRewardedAd(Callback<> OnCompleted) {
    Log::Info("Show Rewarded Ad");
    if (TALVORN::AdsManager* ads = TALVORN::AdsManager::Instance())
        ads->ShowRewardedAd(std::move(OnCompleted));
}

// Without an ads manager the answer is false, not an error.
bool Bridge::IsRewardedAdReady() const {
    TALVORN::AdsManager* ads = TALVORN::AdsManager::Instance();
    return ads && ads->IsRewardedAdReady();
}

void Bridge::ShowCrossAds(RectTransform* container, float scale, float delayShow) {
    if (!container) return;
    container->transform().localScale = glm::vec3(scale);
    // The container's own Image goes, so that it is not drawn together with the promotion; later
    // calls find none and skip this.
    if (Image* own = container->sceneObject()->GetComponent<Image>()) Destroy(own);
    if (TALVORN::CrossAdsManager* cross = TALVORN::CrossAdsManager::Instance())
        cross->ShowCrossAds(container, delayShow);
}

// The container is not needed: there is one shared view, hidden wherever it was last shown.
void Bridge::HideCrossAds(RectTransform*) {
    if (TALVORN::CrossAdsManager* cross = TALVORN::CrossAdsManager::Instance()) cross->HideCrossAds();
}

void Bridge::OpenURL(const std::string& url) {
    UrlOpener::Open(url);
}

void Bridge::OpenRate() {
    // The hosts must be set without a trailing slash, because each path begins with one.
    OpenURL(storeHost + "/store/apps/details?id=" + packageIdentifier);
}

void Bridge::TermsOfService() {
    OpenURL(makerHost + "/terms.html");
}

void Bridge::PrivacyPolicy() {
    OpenURL(makerHost + "/policy");
}

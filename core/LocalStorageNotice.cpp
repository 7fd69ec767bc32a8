/*
 * Builds a text strip near the top of the screen and decides on each update what it says. Update
 * asks three sources in a fixed order: the set-aside save, the store's failure stretch, then
 * PlayerNotice. It passes at most one of them to Show, which restarts the countdown. The countdown
 * runs only in an update without a new message, and hides the strip when it ends.
 */
#include "core/LocalStorageNotice.h"

#include "platform/content/TypeRegistry.h"
#include "platform/i18n/Message.h"
#include "platform/log/Log.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/storage/SettingsStore.h"
#include "platform/time/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/PlayerNotice.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

void LocalStorageNotice::Describe(TypeBuilder<LocalStorageNotice>& t) {
    t.Field("panel", &LocalStorageNotice::panel).Field("label", &LocalStorageNotice::label);
}
SLOTFIT_COMPONENT(LocalStorageNotice);

LocalStorageNotice* LocalStorageNotice::Install(Scene& scene) {
    SceneObject* root = scene.CreateObject(kObjectName);
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>()->sortingOrder = kSortingOrder;
    root->AddComponent<CanvasScaler>()->matchWidthOrHeight = 0.5f;

    SceneObject* strip = scene.CreateObject("Panel", root);
    auto* rect = strip->AddComponent<RectTransform>();
    rect->anchorMin = rect->anchorMax = {0.5f, 1.0f};
    rect->sizeDelta = {1000.0f, 170.0f};
    rect->anchoredPosition = {0.0f, -120.0f};
    auto* back = strip->AddComponent<Image>();
    back->color = glm::vec4(0.12f, 0.1f, 0.1f, 0.88f);
    back->raycastTarget = false;

    SceneObject* textObject = scene.CreateObject("Text", strip);
    auto* textRect = textObject->AddComponent<RectTransform>();
    textRect->anchorMin = textRect->anchorMax = {0.5f, 0.5f};
    // Centred in the 1000 by 170 strip, this leaves 20 units free at each side and 10 above and
    // below.
    textRect->sizeDelta = {960.0f, 150.0f};
    auto* text = textObject->AddComponent<Text>();
    text->fontSize = 40;
    text->color = glm::vec4(1.0f);
    text->raycastTarget = false;

    // The component sits on the root and only the strip is switched on and off, so hiding the
    // strip leaves the notice's own object active.
    auto* notice = root->AddComponent<LocalStorageNotice>();
    notice->panel = Ref<SceneObject>(strip);
    notice->label = Ref<Text>(text);
    strip->SetActive(false);
    return notice;
}

namespace {
const Message kCannotSave("Progress cannot be saved right now (%s). Keep playing: saving is tried again.");
const Message kSetAside("Saved progress could not be read and was set aside (%s). The game starts afresh.");
}  // namespace

std::string LocalStorageNotice::TextFor(const std::string& problem) {
    return kCannotSave.English({problem});
}

std::string LocalStorageNotice::TextForSetAside(const std::string& file) {
    return kSetAside.English({file});
}

bool LocalStorageNotice::Showing() const {
    const SceneObject* p = panel.Get();
    return p && p->ActiveSelf();
}

void LocalStorageNotice::Show(const Message& format, std::vector<std::string> args) {
    remaining_ = kShowSeconds;
    // Built before the label is set, because args is moved away on the next line.
    const std::string english = format.English(args);
    if (Text* t = label.Get()) t->SetFormat(format, std::move(args));
    if (SceneObject* p = panel.Get()) p->SetActive(true);
    Log::Warning("Notice shown: " + english);
}

void LocalStorageNotice::Show(const std::string& message) {
    remaining_ = kShowSeconds;
    if (Text* t = label.Get()) t->SetText(message);
    if (SceneObject* p = panel.Get()) p->SetActive(true);
    Log::Warning("Notice shown: " + message);
}

void LocalStorageNotice::Update() {
    SettingsStore& store = SettingsStore::Current();
    if (!setAsideShown_) {
        // Set before the answer is known, so the store is asked once even when nothing was set
        // aside.
        setAsideShown_ = true;
        const std::filesystem::path aside = store.SetAside();
        if (!aside.empty()) {
            Show(kSetAside, {aside.filename().string()});
            return;
        }
    }
    const uint64_t stretch = store.FailureStretch();
    // Each stretch is announced once: if the store reports stretch 1 and shownStretch_ is 0, the
    // notice shows, then stays quiet until the number changes. A stretch is marked as shown only
    // while saving fails.
    if (stretch != shownStretch_ && store.SavingFails()) {
        shownStretch_ = stretch;
        Show(kCannotSave, {store.SaveProblem()});
        // A PlayerNotice post waiting at this moment keeps its unseen serial and is taken up by
        // the next Update.
        return;
    }
    if (const uint64_t serial = PlayerNotice::Serial(); serial != shownNotice_) {
        shownNotice_ = serial;
        if (const Message* format = PlayerNotice::Format())
            Show(*format, PlayerNotice::Args());
        else
            Show(PlayerNotice::Text());
        return;
    }
    if (remaining_ > 0.0f) {
        // Unscaled time keeps the countdown independent of the game's time scale. At 0.02 s a
        // frame, 5 s last about 250 frames.
        remaining_ -= Time::unscaledDeltaTime;
        if (remaining_ <= 0.0f)
            if (SceneObject* p = panel.Get()) p->SetActive(false);
    }
}

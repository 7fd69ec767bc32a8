/*
 * Turns the running game into JSON text for the page. Moves first walks the enabled buttons, then
 * pairs each open slot of the current level with the bar button of its item, turning UI and world
 * positions into the same screen coordinates. The C functions park their text in one shared
 * string, because JavaScript receives only a bare pointer.
 */
#include "app/WebPage.h"

#include <nlohmann/json.hpp>

#include "app/GameState.h"
#include "game/GameController.h"
#include "game/ItemInGame.h"
#include "game/ItemInGameSlot.h"
#include "game/Level.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/ItemInGameUI.h"

namespace {

glm::vec2 UiCentre(SceneObject* o) {
    RectTransform::SyncTree(o);
    if (auto* rect = o->GetComponent<RectTransform>()) return rect->ScreenCentre();
    return RectTransform::CanvasToScreen(glm::vec2(o->transform.Position()));
}

// The collider's offset is in its own local space, so it goes through the collider's transform. A
// slot without a collider gives its own position.
glm::vec2 SlotPoint(const ItemInGameSlot* slot) {
    const Collider2D* c = slot->sceneObject()->GetComponent<Collider2D>();
    if (!c) c = slot->sceneObject()->GetComponentInChildren<Collider2D>(true);
    const glm::vec3 world =
        c ? c->transform().TransformPoint(glm::vec3(c->offset, 0.0f)) : slot->transform().Position();
    if (const Camera* cam = Camera::Main()) return glm::vec2(cam->WorldToScreen(world));
    return Camera::WorldToScreen(glm::vec2(world), glm::vec2(0.0f), 9.6f);
}

// Owns the text behind both returned pointers. A new answer overwrites it and may move its buffer,
// so a caller must copy the text before asking again.
std::string& Answer() {
    static std::string answer;
    return answer;
}

}  // namespace

std::string WebPage::State() {
    return GameState::Describe().dump();
}

std::string WebPage::Moves() {
    nlohmann::json out = {{"size", {Screen::Width(), Screen::Height()}},
                          {"taps", nlohmann::json::array()},
                          {"drags", nlohmann::json::array()}};
    // Set before the engine check, so the key is there even when no button is found.
    out["buttons"] = nlohmann::json::object();
    if (Engine* engine = Engine::Current()) {
        for (Button* b : engine->GetScene().FindObjectsOfType<Button>()) {
            if (!b->IsActiveAndEnabled()) continue;
            const glm::vec2 at = UiCentre(b->sceneObject());
            if (b->onClick.Calls("TapToPlayPopup", "OnClickClose")) out["taps"].push_back({at.x, at.y});
            // Every shown button by what it calls, so the page's test can reach any screen.
            for (const ContentEvent::Call& call : b->onClick.calls) {
                const std::string key = call.typeName + "." + call.method;
                // When several buttons make the same call, the first one found keeps the key.
                if (!out["buttons"].contains(key)) out["buttons"][key] = {at.x, at.y};
            }
        }
    }
    GameController* gc = GameController::Instance;
    Level* level = gc ? gc->currentLevel.Get() : nullptr;
    // A missing or won level still returns the taps and buttons gathered above; only the drags
    // stay empty.
    if (!level || level->winGame()) return out.dump();
    for (const auto& slot : level->slots) {
        if (!slot || !slot->sceneObject()->ActiveInHierarchy() || slot->currentItem.Get()) continue;
        ItemInGame* item = slot->targetItem.Get();
        ItemInGameUI* button = item ? item->itemInGameUI.Get() : nullptr;
        // An item already attached, or with no bar button to drag from, yields no gesture.
        if (!button || item->isAttached) continue;
        const glm::vec2 from =
            UiCentre(button->itemIcon ? button->itemIcon->sceneObject() : button->sceneObject());
        const glm::vec2 to = SlotPoint(slot.Get());
        out["drags"].push_back({from.x, from.y, to.x, to.y});
    }
    return out.dump();
}

const char* slotfit_state() {
    return (Answer() = WebPage::State()).c_str();
}

const char* slotfit_moves() {
    return (Answer() = WebPage::Moves()).c_str();
}

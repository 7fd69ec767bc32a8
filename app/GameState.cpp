/*
 * Builds a fresh JSON snapshot of the game on each call, and ends a rewarded video on request. The
 * snapshot mixes live objects, saved values and a scan of the scene's components, and nothing is
 * kept between calls. The same keys are written even with no UI controller, game controller or
 * engine: currentUI is then null, open is an empty array and fading is false.
 */
#include "app/GameState.h"

#include "core/LocalStorage.h"
#include "game/GameController.h"
#include "platform/content/TypeRegistry.h"
#include "platform/scene/Engine.h"
#include "platform/sdk/ShownVideo.h"
#include "platform/ui/Image.h"
#include "ui/BasePopup.h"
#include "ui/BaseUI.h"
#include "ui/UIController.h"

namespace {

// A screen or popup is shown when its object is active and so is its container (screens stay
// active with a hidden container so their lists keep their layout).
bool IsShownScreen(Component* c) {
    const ComponentType* type = ComponentRegistry::Get().TypeOf(c);
    if (!type) return false;
    const std::string& name = type->name;
    const auto endsWith = [&name](std::string_view tail) {
        return name.size() >= tail.size() && name.compare(name.size() - tail.size(), tail.size(), tail) == 0;
    };
    // A type deriving from neither base still counts by the end of its registered name: RatePopup
    // would pass, PopupRow would not.
    const bool screenLike =
        dynamic_cast<BaseUI*>(c) || dynamic_cast<BasePopup*>(c) || endsWith("Popup") || endsWith("Screen");
    if (!screenLike) return false;
    const FieldInfo* field = type->FindField("container");
    if (!field) field = type->FindField("_container");
    // Without a container to look up, being found by the scan in Describe is enough.
    if (!field || !field->targets) return true;
    const auto targets = field->targets(type->cast(c));
    // Only the first target counts. It may be the container object itself or a component on it; a
    // null one leaves the screen counted as shown.
    Object* target = targets.empty() ? nullptr : targets.front();
    SceneObject* container = dynamic_cast<SceneObject*>(target);
    if (!container)
        if (auto* comp = dynamic_cast<Component*>(target)) container = comp->sceneObject();
    return container ? container->ActiveInHierarchy() : true;
}

}  // namespace

nlohmann::json GameState::Describe() {
    nlohmann::json s;
    UIController* ui = UIController::Instance.Get();
    BaseUI* current = ui ? ui->currentUI.Get() : nullptr;
    s["currentUI"] = current ? nlohmann::json(current->TypeName()) : nlohmann::json(nullptr);
    // The controller's level wins; the saved one answers while no controller exists.
    s["level"] =
        GameController::Instance ? GameController::Instance->currentLevelID : LocalStorage::CurrentLevelID();
    s["coins"] = LocalStorage::Coin();
    s["hints"] = LocalStorage::Hint();
    s["skips"] = LocalStorage::Skip();
    nlohmann::json open = nlohmann::json::array();
    if (Engine* e = Engine::Current())
        for (Component* c : e->GetScene().FindObjectsOfType<Component>())
            if (IsShownScreen(c)) open.push_back(c->TypeName());
    s["open"] = open;
    s["fading"] = ui && ui->fadeScreenImage && ui->fadeScreenImage->sceneObject()->ActiveInHierarchy();
    return s;
}

bool GameState::FinishRewardedVideo(bool complete) {
    ShownVideo* video = ShownVideo::Current();
    if (!video) return false;
    if (complete)
        video->Complete();
    else
        video->Skip();
    return true;
}

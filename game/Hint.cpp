/*
 * ShowHint switches the step's scene objects, borrows the hand from the gameplay screen and starts
 * MoveHand, which repeats press, drag and rest. HideHint puts the hand away and clears
 * isShowingHint, the flag MoveHand reads once a cycle to end itself. CheckNextStep and
 * CheckTrueStep compare a slot with targetSlot and either finish the step or have the owning Level
 * reset the hint.
 */
#include "game/Hint.h"

#include "game/HandUI.h"
#include "game/ItemInGame.h"
#include "game/ItemInGameSlot.h"
#include "game/Level.h"
#include "platform/content/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/GamePlay.h"
#include "ui/ItemInGameUI.h"
#include "ui/UIController.h"

namespace {

constexpr float kDefaultOrthographicSize = 9.6f;

// The hand lives in the UI (canvas space, screen units with y up) and travels to a point of the
// scene, so positions cross between the two through the main camera.
glm::vec3 WorldToCanvas(const glm::vec3& world, float z) {
    const Camera* cam = Camera::Main();
    const glm::vec2 screen =
        cam ? glm::vec2(cam->WorldToScreen(world))
            : Camera::WorldToScreen(glm::vec2(world), glm::vec2(0.0f), kDefaultOrthographicSize);
    return glm::vec3(RectTransform::ScreenToCanvas(screen), z);
}

glm::vec2 CanvasToWorld(const glm::vec3& canvas) {
    const glm::vec2 screen = RectTransform::CanvasToScreen(glm::vec2(canvas));
    if (const Camera* cam = Camera::Main()) return glm::vec2(cam->ScreenToWorld(screen));
    // The camera-less frame: centred on the origin, 9.6 units above and below.
    const float ppu = float(Screen::Height()) / (2.0f * kDefaultOrthographicSize);
    // Screen y grows downwards here, hence the swapped subtraction: at a height of 1920, ppu is
    // 100 and screen.y = 0 gives 9.6, the top edge.
    return {(screen.x - Screen::Width() * 0.5f) / ppu, (Screen::Height() * 0.5f - screen.y) / ppu};
}

}  // namespace

void Hint::Describe(TypeBuilder<Hint>& t) {
    t.Field("objShows", &Hint::objShows)
        .Field("objHides", &Hint::objHides)
        .Field("handTutorial", &Hint::handTutorial)
        .Field("isShowingHint", &Hint::isShowingHint)
        .Field("targetSlot", &Hint::targetSlot)
        .Field("moveFrom", &Hint::moveFrom)
        .Field("moveTo", &Hint::moveTo);
    t.Method("ShowHint", &Hint::ShowHint).Method("HideHint", &Hint::HideHint);
}
SLOTFIT_COMPONENT(Hint);

Level* Hint::OwnerLevel() const {
    return Level::Of(this);
}

void Hint::ShowHint() {
    // Checked before anything is switched, so a step without a slot leaves the scene and the flag
    // as they were.
    ItemInGameSlot* slot = targetSlot.Get();
    if (!slot) {
        Log::Error("targetIem null ");
        return;
    }
    Log::Info("Showed Hint " + sceneObject()->name);
    for (const auto& o : objShows)
        if (o) o->SetActive(true);
    for (const auto& o : objHides)
        if (o) o->SetActive(false);
    UIController* ui = UIController::Instance.Get();
    GamePlay* screen = ui ? ui->gamePlay.Get() : nullptr;
    // Replaces whatever hand content had set. With no UI or gameplay screen it is empty, and the
    // routine keeps its timing without showing anything.
    handTutorial = screen ? screen->tutorialHand : Ref<HandUI>();
    const glm::vec3 arrowAt = slot->arrow ? slot->arrow->transform.Position() : slot->transform().Position();
    moveTo = glm::vec2(arrowAt);
    sceneObject()->SetActive(true);
    // Showing a step twice must not leave two cycles driving the same hand. The flag can be set
    // after the start because MoveHand reads it only after its waits.
    StopRoutine(moveCo);
    moveCo = StartRoutine(MoveHand(glm::vec3(moveTo, 0.0f)));
    isShowingHint = true;
}

// `target` is fixed when the step shows, so an arrow that moves later is not followed. The hand is
// fetched again after each wait because it may be gone by then.
Routine Hint::MoveHand(glm::vec3 target) {
    while (true) {
        co_await WaitSeconds{kWaitBefore};
        if (HandUI* hand = handTutorial.Get()) {
            const ItemInGame* item = targetSlot ? targetSlot->targetItem.Get() : nullptr;
            const ItemInGameUI* button = item ? item->itemInGameUI.Get() : nullptr;
            // Each cycle starts from the button's current place. With no button or icon the hand
            // stays where the last drag left it.
            if (button && button->itemIcon)
                hand->transform().SetPosition(button->itemIcon->transform().Position());
            hand->sceneObject()->SetActive(true);
            hand->PlayAnimStart(false);
        }
        co_await WaitSeconds{kPress};
        if (HandUI* hand = handTutorial.Get()) {
            hand->PlayAnimMove();
            Transform& t = hand->transform();
            // Measured in world units, so the hand's speed does not depend on the canvas scale: 4
            // units take 4 * 0.15 = 0.6 s.
            const float distance = glm::length(CanvasToWorld(t.Position()) - glm::vec2(target));
            handTutorialTween =
                Tweens::Move(t, WorldToCanvas(target, t.Position().z), distance * kSecondsPerUnit)
                    .SetEase(Ease::Linear);
            co_await WaitFor(handTutorialTween);
        }
        co_await WaitSeconds{kRest};
        if (HandUI* hand = handTutorial.Get()) hand->sceneObject()->SetActive(false);
        // Tested after the hand is put away, so a hidden hint ends its cycle with no hand left on
        // screen.
        if (!isShowingHint) co_return;
        co_await WaitSeconds{kWaitBetween};
    }
}

void Hint::HideHint() {
    if (HandUI* hand = handTutorial.Get()) {
        hand->sceneObject()->SetActive(false);
        // A running drag would go on moving the shared hand after the step is hidden.
        if (handTutorialTween.IsActive()) handTutorialTween.Kill();
        handTutorialTween = Tween();
    }
    sceneObject()->SetActive(false);
    isShowingHint = false;
}

void Hint::CheckNextStep(ItemInGameSlot* slot) {
    Level* level = OwnerLevel();
    if (!level) return;
    // Needs both the hinted slot and its True(); any other slot, or null, resets the hint.
    if (slot && slot == targetSlot.Get() && slot->True())
        level->NextHintStep();
    else
        level->ResetHint();
}

void Hint::CheckTrueStep(ItemInGameSlot* slot) {
    // Does not ask True() and only hides the step, without moving on to the next. The null test
    // keeps a null slot from matching an empty targetSlot.
    if (slot && slot == targetSlot.Get()) {
        HideHint();
        return;
    }
    if (Level* level = OwnerLevel()) level->ResetHint();
}

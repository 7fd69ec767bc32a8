// One step of a level's hint: it points at a slot, and while it shows, the gameplay screen's hand
// presses on the bar button of that slot's item and carries it to the slot's arrow, over and over.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Routine.h"
#include "platform/tween/Tween.h"

template <typename T>
class TypeBuilder;
class SceneObject;
class HandUI;
class ItemInGameSlot;
class Level;

class Hint : public Component {
  public:
    std::vector<Ref<SceneObject>> objShows;
    std::vector<Ref<SceneObject>> objHides;
    Ref<HandUI> handTutorial;
    bool isShowingHint = false;
    Ref<ItemInGameSlot> targetSlot;
    glm::vec2 moveFrom{0.0f};  // not used by the hand
    glm::vec2 moveTo{0.0f};    // world position of targetSlot's arrow, taken when the step shows
    Tween handTutorialTween;
    RoutineHandle moveCo;

    static void Describe(TypeBuilder<Hint>& t);

    virtual void ShowHint();
    virtual void HideHint();
    void CheckNextStep(ItemInGameSlot* slot);
    void CheckTrueStep(ItemInGameSlot* slot);

    // Seconds of the hand's cycle, for whoever needs to line up with it.
    static constexpr float kWaitBefore = 0.25f;
    static constexpr float kPress = 0.6f;
    static constexpr float kSecondsPerUnit = 0.15f;
    static constexpr float kRest = 0.5f;
    static constexpr float kWaitBetween = 0.25f;

  private:
    Routine MoveHand(glm::vec3 target);
    Level* OwnerLevel() const;
};

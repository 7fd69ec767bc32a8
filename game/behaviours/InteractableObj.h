// Runs one scripted action (show/hide, move along a path, rotate, scale, wait, shake, fade sprites, a
// content event) on its target, or on this object when the action names none, and reports its end.
#pragma once

#include "core/Callback.h"
#include "game/behaviours/InteractAction.h"
#include "platform/content/ContentEvent.h"
#include "platform/scene/Component.h"

template <typename T>
class TypeBuilder;

class InteractableObj : public Component {
  public:
    ContentEvent beforeDoListActions;
    ContentEvent actionsCompleted;
    bool isActing = false;

    // Segment size of a smoothed move path.
    static constexpr float kMoveSegmentSize = 0.15f;
    // Delay between a show/hide action's report and the switch of its objects.
    static constexpr float kShowHideDelay = 0.05f;

    template <typename B>
    static void DescribeBase(B& t) {
        t.Field("beforeDoListActions", &InteractableObj::beforeDoListActions)
            .Field("actionsCompleted", &InteractableObj::actionsCompleted)
            .Field("isActing", &InteractableObj::isActing);
    }
    static void Describe(TypeBuilder<InteractableObj>& t);

    // Calls `actionCompleted` once, when the action is done. The action's own events are copied, so a
    // tween outliving this component still fires them safely.
    void DoAction(const InteractAction& action, Callback<> actionCompleted);
};

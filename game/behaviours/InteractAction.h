// One scripted action of a prop, edited in content as a nested object of a DoActions list:
//   { "type": "Move", "actionDuration": 0.8, "targetTrans": ["@Path/A", "@Path/B"], "smoothLineMove": true }
// Only the fields of its type matter; the rest keep their defaults.
#pragma once

#include <cstdint>
#include <vector>

#include "game/behaviours/ActionType.h"
#include "platform/content/ContentEvent.h"
#include "platform/content/FieldTraits.h"
#include "platform/content/RecordBuilder.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"

// Holds one action as a flat record: a type tag with the settings of the different kinds of action
// side by side. Describe binds each field to the content key of the same name, and the small
// predicates compare the tag with one value each. InteractableObj::DoAction switches on the tag
// and reads just the fields its branch needs, so filling in another type's fields has no effect.
struct InteractAction {
    ActionType type = ActionType::ShowHide;
    Ref<SceneObject> targetObj;  // none: the object that runs the action
    // The tween's length for Move, Rotate, Scale and Shake, and the fade's for Fade. For Wait and
    // CustomAction it is the time until the end is reported; ShowHide ignores it.
    float actionDuration = 0.0f;
    std::vector<Ref<SceneObject>> shows;
    std::vector<Ref<SceneObject>> hides;
    bool smoothLineMove = false;
    // Stops of a Move in travel order. Their world positions are read once, when the action
    // starts, so moving these objects later doesn't bend the path.
    std::vector<Ref<SceneObject>> targetTrans;
    ContentEvent moveCompleted;
    float targetAngle = 0.0f;
    ContentEvent rotateCompleted;
    // Used by Scale, and applied only when targetObj is set.
    float startValue = 0.0f;
    float endValue = 0.0f;
    // Scale flips this object's active state as it starts.
    Ref<SceneObject> blurObj;
    ContentEvent waitCompleted;
    float shakeStrength = 0.0f;
    int32_t shakeVibrato = 0;
    float shakeRandomness = 0.0f;
    float fadeFrom = 0.0f;
    float fadeTo = 0.0f;
    // Roots, not single sprites: Fade takes in the visible sprites below each one too.
    std::vector<Ref<SceneObject>> objsToFade;
    // Fired at the start of its action, while the move, rotate and wait events fire at the end of
    // theirs.
    ContentEvent customAction;

    bool isShowHide() const { return type == ActionType::ShowHide; }
    bool isMove() const { return type == ActionType::Move; }
    bool isRotate() const { return type == ActionType::Rotate; }
    bool isScale() const { return type == ActionType::Scale; }
    bool isWait() const { return type == ActionType::Wait; }
    bool isShake() const { return type == ActionType::Shake; }
    bool isFade() const { return type == ActionType::Fade; }
    bool isCustomAction() const { return type == ActionType::CustomAction; }

    static void Describe(RecordBuilder<InteractAction>& b) {
        b.Field("type", &InteractAction::type)
            .Field("targetObj", &InteractAction::targetObj)
            .Field("actionDuration", &InteractAction::actionDuration)
            .Field("shows", &InteractAction::shows)
            .Field("hides", &InteractAction::hides)
            .Field("smoothLineMove", &InteractAction::smoothLineMove)
            .Field("targetTrans", &InteractAction::targetTrans)
            .Field("moveCompleted", &InteractAction::moveCompleted)
            .Field("targetAngle", &InteractAction::targetAngle)
            .Field("rotateCompleted", &InteractAction::rotateCompleted)
            .Field("startValue", &InteractAction::startValue)
            .Field("endValue", &InteractAction::endValue)
            .Field("blurObj", &InteractAction::blurObj)
            .Field("waitCompleted", &InteractAction::waitCompleted)
            .Field("shakeStrength", &InteractAction::shakeStrength)
            .Field("shakeVibrato", &InteractAction::shakeVibrato)
            .Field("shakeRandomness", &InteractAction::shakeRandomness)
            .Field("fadeFrom", &InteractAction::fadeFrom)
            .Field("fadeTo", &InteractAction::fadeTo)
            .Field("objsToFade", &InteractAction::objsToFade)
            .Field("customAction", &InteractAction::customAction);
    }
};

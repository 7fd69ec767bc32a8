// Patrols an object between two points at a constant speed, computed frame by frame without easing:
// back and forth (Yoyo, optionally mirrored in the middle of each rest so a walker faces its way) or
// always from the first point to the second (Straitgh). The points are offsets from this object's
// world position, read at the start of every leg, so moving this anchor moves the patrol. It starts on
// activation (after DelayStart), can be paused and resumed from content, and with stopWhenGameFinish
// freezes where it is when the level ends.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "game/behaviours/FlipEnum.h"
#include "game/behaviours/MoveType.h"
#include "platform/content/ContentEvent.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tween.h"

template <typename T>
class TypeBuilder;

class MoveObjBetween2Point : public Component {
  public:
    MoveType _moveType = MoveType::Yoyo;
    bool loop = true;
    Ref<SceneObject> objToMove;
    glm::vec3 pos1{0.0f};
    glm::vec3 pos2{0.0f};
    float moveSpeed = 0.0f;
    float sleepBetweenMoves = 0.0f;
    float DelayStart = 0.0f;
    bool flipWhenReturn = false;
    FlipEnum flip = FlipEnum::X;
    bool stopWhenGameFinish = false;
    bool onEnableResetRotation = false;
    bool isReturning = false;
    ContentEvent beforeMove;
    RoutineHandle moveCo;
    glm::quat initialRotation{1.0f, 0.0f, 0.0f, 0.0f};

    static void Describe(TypeBuilder<MoveObjBetween2Point>& t);

    // Stops the movement where it is (a pending delayed start too).
    void PauseMovementCoroutine();
    // When nothing moves and the object is active: finishes the interrupted leg, then goes on as a yoyo.
    void ResumeMovementCoroutine();
    void PauseMoveInSeconds(float seconds);

    // The local scale after one mirror flip: X (-x, y, 0), Y (x, -y, 0), Both (-x, -y, -z).
    static glm::vec3 Flipped(const glm::vec3& scale, FlipEnum flip);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    enum class Phase { Yoyo, Straight, ResumeReturning, ResumeOutward };

    void StartMovement();
    Routine Movement(Phase phase);
    glm::vec3 Anchor() const;
    void Flip();

    Tween delayedStart_;
};

/*
 * Moves an object with a routine made of timed legs and rests. OnEnable clears what an earlier run
 * left, fires beforeMove and starts the routine at once or through a delayed call; OnDisable and a
 * pause stop both. The routine keeps isReturning up to date as it goes, and a resume reads that
 * flag to choose the leg to finish. At most one routine should run at a time, so the entry points
 * stop or test moveCo before starting another.
 */
#include "game/behaviours/MoveObjBetween2Point.h"

#include <algorithm>

#include "core/EventDispacher.h"
#include "core/EventName.h"
#include "platform/content/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/time/Time.h"
#include "ui/TaskUtil.h"

void MoveObjBetween2Point::Describe(TypeBuilder<MoveObjBetween2Point>& t) {
    t.Field("_moveType", &MoveObjBetween2Point::_moveType)
        .Field("loop", &MoveObjBetween2Point::loop)
        .Field("objToMove", &MoveObjBetween2Point::objToMove)
        .Field("pos1", &MoveObjBetween2Point::pos1)
        .Field("pos2", &MoveObjBetween2Point::pos2)
        .Field("moveSpeed", &MoveObjBetween2Point::moveSpeed)
        .Field("sleepBetweenMoves", &MoveObjBetween2Point::sleepBetweenMoves)
        .Field("DelayStart", &MoveObjBetween2Point::DelayStart)
        .Field("flipWhenReturn", &MoveObjBetween2Point::flipWhenReturn)
        .Field("flip", &MoveObjBetween2Point::flip)
        .Field("stopWhenGameFinish", &MoveObjBetween2Point::stopWhenGameFinish)
        .Field("onEnableResetRotation", &MoveObjBetween2Point::onEnableResetRotation)
        .Field("isReturning", &MoveObjBetween2Point::isReturning)
        .Field("beforeMove", &MoveObjBetween2Point::beforeMove);
    t.Method("PauseMovementCoroutine", &MoveObjBetween2Point::PauseMovementCoroutine)
        .Method("ResumeMovementCoroutine", &MoveObjBetween2Point::ResumeMovementCoroutine)
        .Method("PauseMoveInSeconds", &MoveObjBetween2Point::PauseMoveInSeconds);
}
SLOTFIT_COMPONENT(MoveObjBetween2Point);

namespace {

// One leg from a to b at `speed`: each frame puts the object on the line by the time spent so far,
// and the frame after the time is up, at b. The first frame puts it at a.
class Leg {
  public:
    Leg(const glm::vec3& a, const glm::vec3& b, float speed)
        : a_(a), b_(b), total_(glm::length(b - a) / speed) {}  // no speed: it never leaves a

    // False when the leg is over (the object is at b).
    bool Step(Transform& t) {
        // Negated so that a NaN total also ends the leg: with a equal to b and no speed, the
        // length over speed is 0 / 0.
        if (!(total_ > elapsed_)) {
            t.SetPosition(b_);
            return false;
        }
        t.SetPosition(a_ + (b_ - a_) * std::clamp(elapsed_ / total_, 0.0f, 1.0f));
        // Added after the object is placed: with a total of 1.5 s and frames of 0.5 s, the calls
        // put it at 0, 1/3 and 2/3 of the way, and the fourth puts it at b.
        elapsed_ += Time::deltaTime;
        return true;
    }

  private:
    glm::vec3 a_, b_;
    float total_;
    float elapsed_ = 0.0f;
};

}  // namespace

glm::vec3 MoveObjBetween2Point::Flipped(const glm::vec3& s, FlipEnum flip) {
    switch (flip) {
        case FlipEnum::X:
            return {-s.x, s.y, 0.0f};
        case FlipEnum::Y:
            return {s.x, -s.y, 0.0f};
        case FlipEnum::Both:
            return {-s.x, -s.y, -s.z};
    }
    return s;
}

void MoveObjBetween2Point::Awake() {
    // Taken once, at creation, so every later reset goes back to this rotation and not to that of
    // the last activation.
    if (SceneObject* o = objToMove.Get()) initialRotation = o->transform.Rotation();
}

void MoveObjBetween2Point::OnEnable() {
    // OnDisable reads the flag again to remove the listener, so it must keep its value while the
    // component is enabled.
    if (stopWhenGameFinish)
        EventDispacher::AddListener(
            EventName::GameFinish, EventHandler<>::Bind(this, &MoveObjBetween2Point::PauseMovementCoroutine));
    // A routine left from before would move the object against the new one.
    if (moveCo.IsRunning()) StopRoutine(moveCo);
    delayedStart_.Kill();
    if (onEnableResetRotation)
        if (SceneObject* o = objToMove.Get()) o->transform.SetRotation(initialRotation);
    // Fires ahead of DelayStart, not when the object sets off.
    beforeMove.Invoke();
    if (DelayStart > 0.0f)
        delayedStart_ = TaskUtil::Delay(DelayStart, [this] { StartMovement(); }).SetTarget(sceneObject());
    else
        StartMovement();
}

void MoveObjBetween2Point::OnDisable() {
    // Deactivation has stopped the routine; the handle stays until the next start.
    if (moveCo.IsRunning()) StopRoutine(moveCo);
    delayedStart_.Kill();
    if (stopWhenGameFinish)
        EventDispacher::RemoveListener(
            EventName::GameFinish, EventHandler<>::Bind(this, &MoveObjBetween2Point::PauseMovementCoroutine));
}

void MoveObjBetween2Point::StartMovement() {
    if (!objToMove) {
        Log::Warningf("MoveObjBetween2Point on {}: nothing to move", sceneObject()->Path());
        return;
    }
    // A fresh start ignores isReturning and begins at pos1; only a resume looks at the flag.
    moveCo = StartRoutine(Movement(_moveType == MoveType::Straitgh ? Phase::Straight : Phase::Yoyo));
}

void MoveObjBetween2Point::PauseMovementCoroutine() {
    delayedStart_.Kill();
    if (moveCo.IsRunning()) StopRoutine(moveCo);
    // isReturning is left alone, since it tells a later resume which leg was cut short.
    moveCo = RoutineHandle();
}

void MoveObjBetween2Point::ResumeMovementCoroutine() {
    // A second resume does nothing, so two routines can't drive the same object.
    if (moveCo.IsRunning() || !sceneObject()->ActiveInHierarchy()) return;
    if (!objToMove) {
        Log::Warningf("MoveObjBetween2Point on {}: nothing to move", sceneObject()->Path());
        return;
    }
    Log::Info("Resume move coroutine");
    // A Straitgh patrol keeps isReturning false, so it resumes on the outward side.
    moveCo = StartRoutine(Movement(isReturning ? Phase::ResumeReturning : Phase::ResumeOutward));
}

void MoveObjBetween2Point::PauseMoveInSeconds(float seconds) {
    PauseMovementCoroutine();
    // Goes through the normal resume, so nothing happens if the movement already runs or the
    // object is inactive by then.
    TaskUtil::Delay(seconds, [this] { ResumeMovementCoroutine(); }).SetTarget(sceneObject());
}

glm::vec3 MoveObjBetween2Point::Anchor() const {
    return sceneObject()->transform.Position();
}

void MoveObjBetween2Point::Flip() {
    if (SceneObject* o = objToMove.Get()) o->transform.localScale = Flipped(o->transform.localScale, flip);
}

// Legs, rests and flips as one routine; `phase` says where it begins. A resume first finishes the
// interrupted leg from where the object stands, then always goes on as a yoyo.
Routine MoveObjBetween2Point::Movement(Phase phase) {
    // The target may die while the routine waits; every step reads it afresh.
#define SLOTFIT_LEG(from, to)                     \
    for (Leg leg((from), (to), moveSpeed);;) {    \
        SceneObject* o = objToMove.Get();         \
        if (!o || !leg.Step(o->transform)) break; \
        co_await NextFrame();                     \
    }                                             \
    if (!objToMove) co_return;
// Splits the rest around the flip: with sleepBetweenMoves 2 the object stands for 1 s, turns, and
// stands for 1 s more.
#define SLOTFIT_REST()                              \
    co_await WaitSeconds{sleepBetweenMoves * 0.5f}; \
    if (flipWhenReturn) Flip();                     \
    co_await WaitSeconds{sleepBetweenMoves * 0.5f};

    if (phase == Phase::Straight) {
        do {
            isReturning = false;
            // Every round starts at pos1 again, so the object jumps back there after its rest.
            SLOTFIT_LEG(Anchor() + pos1, Anchor() + pos2);
            co_await WaitSeconds{sleepBetweenMoves};
        } while (loop);
        co_return;
    }
    if (phase == Phase::ResumeReturning) {
        // Measured from where the object stands, so the shorter way left takes less time and the
        // speed stays the same.
        SLOTFIT_LEG(objToMove->transform.Position(), Anchor() + pos1);
        SLOTFIT_REST();
    } else if (phase == Phase::ResumeOutward) {
        SLOTFIT_LEG(objToMove->transform.Position(), Anchor() + pos2);
        SLOTFIT_REST();
        // Changed only after the rest, so a pause during the rest still counts as part of the
        // outward leg.
        isReturning = true;
        // Completes the round trip, because the loop below begins at pos1.
        SLOTFIT_LEG(Anchor() + pos2, Anchor() + pos1);
        SLOTFIT_REST();
    }
    // The test comes last, so one round trip runs even when loop is false, after a resume too.
    do {
        isReturning = false;
        SLOTFIT_LEG(Anchor() + pos1, Anchor() + pos2);
        SLOTFIT_REST();
        isReturning = true;
        SLOTFIT_LEG(Anchor() + pos2, Anchor() + pos1);
        SLOTFIT_REST();
    } while (loop);
#undef SLOTFIT_LEG
#undef SLOTFIT_REST
}

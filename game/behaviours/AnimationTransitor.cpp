/*
 * Runs a timed there-and-back change of animations, started by a collision with targetObj or by a
 * call from content. ChangeAnim fires startChanged, applies the first list, and after the delay
 * fires returnChanged and applies the second. isChangeAnim stays set throughout and blocks a
 * second start.
 */
#include "game/behaviours/AnimationTransitor.h"

#include "platform/content/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "ui/TaskUtil.h"

void AnimationTransitor::Describe(TypeBuilder<AnimationTransitor>& t) {
    t.Field("targetObj", &AnimationTransitor::targetObj)
        .Field("changeToAnim", &AnimationTransitor::changeToAnim)
        .Field("startChanged", &AnimationTransitor::startChanged)
        .Field("returnAfter", &AnimationTransitor::returnAfter)
        .Field("returntoAnims", &AnimationTransitor::returntoAnims)
        .Field("returnChanged", &AnimationTransitor::returnChanged)
        .Field("isChangeAnim", &AnimationTransitor::isChangeAnim);
    t.Method("ChangeAnim", &AnimationTransitor::ChangeAnim);
}
SLOTFIT_COMPONENT(AnimationTransitor);

void AnimationTransitor::OnCollisionEnter2D(const Collision2D& collision) {
    SceneObject* other = collision.collider ? collision.collider->sceneObject() : nullptr;
    if (!other) return;
    Log::Info("collision object is " + other->name);
    if (targetObj && other == targetObj.Get()) ChangeAnim();
}

void AnimationTransitor::ChangeAnim() {
    if (isChangeAnim || !targetObj) return;
    // Set before the event fires, so a listener that calls ChangeAnim again is turned away.
    isChangeAnim = true;
    startChanged.Invoke();
    // The leading :: is needed: inside this class, plain ChangeAnim names the method.
    for (const ::ChangeAnim& c : changeToAnim) c.Change();
    TaskUtil::Delay(returnAfter, [this] {
        returnChanged.Invoke();
        for (const ::ChangeAnim& c : returntoAnims) c.Change();
        // Cleared last, so a listener of returnChanged cannot start a new change before the return
        // animations are set.
        isChangeAnim = false;
    }).SetTarget(sceneObject());
}

/*
 * Carries out one InteractAction by switching on its type and starting a tween, a fade or a timer.
 * DoAction returns without waiting: apart from ShowHide, which reports its end at once, the
 * branches hand a shared completion callback to the tween or timer that marks their end. The
 * closures take copies of the events, lists and callback they need, because the action is only a
 * reference that may not live as long as they do.
 */
#include "game/behaviours/InteractableObj.h"

#include "game/behaviours/PathSmoothing.h"
#include "platform/content/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/render/SpriteFades.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tweens.h"
#include "ui/TaskUtil.h"

void InteractableObj::Describe(TypeBuilder<InteractableObj>& t) {
    DescribeBase(t);
}
SLOTFIT_COMPONENT(InteractableObj);

namespace {

// Every active, enabled sprite renderer of `root` and its descendants.
std::vector<SpriteRenderer*> VisibleSprites(SceneObject* root) {
    std::vector<SpriteRenderer*> out;
    // Inactive objects are left out, so a fade doesn't touch the alpha of sprites that are hidden
    // when it starts.
    for (SpriteRenderer* r : root->GetComponentsInChildren<SpriteRenderer>(false))
        if (r->IsActiveAndEnabled()) out.push_back(r);
    return out;
}

}  // namespace

void InteractableObj::DoAction(const InteractAction& action, Callback<> actionCompleted) {
    // Lets each branch report its end without testing for an empty callback.
    auto done = [cb = std::move(actionCompleted)] {
        if (cb) cb();
    };
    SceneObject* self = sceneObject();
    SceneObject* target = action.targetObj ? action.targetObj.Get() : self;
    Transform& t = target->transform;

    switch (action.type) {
        case ActionType::ShowHide: {
            // Reported before anything switches: the caller goes on at once, and the objects
            // change 0.05 s later.
            done();
            TaskUtil::Delay(kShowHideDelay, [shows = action.shows, hides = action.hides] {
                for (const auto& o : shows)
                    if (o) o->SetActive(true);
                // Hides run second, so an object in both lists ends up inactive.
                for (const auto& o : hides)
                    if (o) o->SetActive(false);
            }).SetTarget(self);
            break;
        }
        case ActionType::Move: {
            std::vector<glm::vec3> points;
            for (const auto& p : action.targetTrans)
                if (p) points.push_back(p->transform.Position());
            // Missing points are left out and the move still runs through the others.
            if (points.size() != action.targetTrans.size())
                Log::Warningf("InteractableObj on {}: a move path point is missing", self->Path());
            if (action.smoothLineMove) points = PathSmoothing::Smooth(points, kMoveSegmentSize);
            Tweens::MovePath(t, std::move(points), action.actionDuration)
                .SetEase(Ease::InOutQuad)
                .OnComplete([event = action.moveCompleted, done] {
                    // The action's own event comes before the caller's callback, so its effects
                    // are in place when the next step begins.
                    event.Invoke();
                    done();
                });
            break;
        }
        case ActionType::Rotate:
            Tweens::RotateZ(t, action.targetAngle, action.actionDuration)
                .OnComplete([event = action.rotateCompleted, done] {
                    event.Invoke();
                    done();
                });
            break;
        case ActionType::Scale:
            // A toggle, not a switch on: two Scale actions in a row with the same blurObj turn it
            // on and off again.
            if (SceneObject* blur = action.blurObj.Get()) blur->SetActive(!blur->ActiveInHierarchy());
            // Only a named target jumps to startValue first; without one, this object scales from
            // the size it has.
            if (action.targetObj) t.localScale = glm::vec3(action.startValue);
            Tweens::Scale(t, action.endValue, action.actionDuration).OnComplete(done);
            break;
        case ActionType::Wait:
            TaskUtil::Delay(action.actionDuration, [event = action.waitCompleted, done] {
                event.Invoke();
                done();
            }).SetTarget(self);
            break;
        case ActionType::Shake:
            // The strength on z is 0, so the shake stays in the plane.
            Tweens::ShakePosition(t, action.actionDuration,
                                  glm::vec3(action.shakeStrength, action.shakeStrength, 0.0f),
                                  action.shakeVibrato, action.shakeRandomness, true)
                .OnComplete(done);
            break;
        case ActionType::Fade:
            for (const auto& o : action.objsToFade) {
                if (!o) continue;
                for (SpriteRenderer* r : VisibleSprites(o.Get())) {
                    r->SetAlpha(action.fadeFrom);
                    SpriteFades::Fade(*r, action.fadeTo, action.actionDuration);
                }
            }
            // The end comes from a timer as long as the fades, so the action also finishes when
            // there was nothing visible to fade.
            TaskUtil::Delay(action.actionDuration, done).SetTarget(self);
            break;
        case ActionType::CustomAction:
            action.customAction.Invoke();
            // The event gives no sign of its own end, so actionDuration has to cover whatever it
            // sets off.
            TaskUtil::Delay(action.actionDuration, done).SetTarget(self);
            break;
    }
}

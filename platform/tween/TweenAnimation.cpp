/*
 * Turns the component's content fields into a live tween. Start (with autoPlay), Play and Restart
 * build one when no active tween is held; otherwise Play and Restart steer the one in tween_.
 * Build reads the object's present state, works out the end value, creates the tween for the
 * animation type and then applies ease and options. The by-id functions collect components from
 * the scene or a subtree and call Play or Restart on the matches.
 */
#include "platform/tween/TweenAnimation.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/content/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/AlphaAccess.h"
#include "platform/tween/CurveField.h"
#include "platform/tween/Tweens.h"

SLOTFIT_COMPONENT(TweenAnimation);

void TweenAnimation::Describe(TypeBuilder<TweenAnimation>& t) {
    t.Field("id", &TweenAnimation::id)
        .Field("animationType", &TweenAnimation::animationType)
        .Field("endValueV3", &TweenAnimation::endValueV3)
        .Field("endValueFloat", &TweenAnimation::endValueFloat)
        .Field("duration", &TweenAnimation::duration)
        .Field("delay", &TweenAnimation::delay)
        .Field("easeType", &TweenAnimation::easeType)
        .Field("easeCurve", &TweenAnimation::easeCurve)
        .Field("loops", &TweenAnimation::loops)
        .Field("loopType", &TweenAnimation::loopType)
        .Field("isRelative", &TweenAnimation::isRelative)
        .Field("autoPlay", &TweenAnimation::autoPlay)
        .Field("autoKill", &TweenAnimation::autoKill)
        .Field("isFrom", &TweenAnimation::isFrom)
        .Field("unscaledTime", &TweenAnimation::unscaledTime);
    t.Method("Play", &TweenAnimation::Play)
        .Method("Restart", &TweenAnimation::Restart)
        .Method("Rewind", &TweenAnimation::Rewind)
        .Method("Pause", &TweenAnimation::Pause);
}

void TweenAnimation::Start() {
    // Play may have been called before Start; without the second test that tween would be thrown
    // away and begun again.
    if (autoPlay && !tween_.IsActive()) Build();
}

void TweenAnimation::OnDestroy() {
    // Killed without completing, so on-complete does not run while the component goes away.
    tween_.Kill();
}

void TweenAnimation::Play() {
    // A finished tween kept by autoKill = false still counts as active, so Play merely unpauses it
    // and does not replay it; Restart does.
    if (tween_.IsActive())
        tween_.Play();
    else
        Build();
}

void TweenAnimation::Restart() {
    if (tween_.IsActive())
        tween_.Restart();
    else
        Build();
}

void TweenAnimation::Rewind() {
    // Has no effect once the tween was dropped, because a killed core ignores rewinding.
    tween_.Rewind();
}

void TweenAnimation::Pause() {
    tween_.Pause();
}

bool TweenAnimation::Build() {
    // The old tween goes first, so it cannot keep writing the same value, and the emptied handle
    // means a failed build leaves nothing stale behind.
    tween_.Kill();
    tween_ = Tween();
    Transform& t = transform();
    switch (animationType) {
        case TweenAnimationType::Move:
        case TweenAnimationType::LocalMove: {
            const bool local = animationType == TweenAnimationType::LocalMove;
            const glm::vec3 now = local ? t.localPosition : t.Position();
            // At x = 2 with an end value of 3, a relative move ends at 5; with isFrom the object
            // jumps to 5 and plays back to 2.
            const glm::vec3 end = isRelative ? now + endValueV3 : endValueV3;
            const glm::vec3 target = isFrom ? now : end;
            // The tween takes its start value from the object when its delay ends, so the object
            // must already stand at the far end. The jump therefore shows during the delay too.
            if (isFrom) {
                if (local)
                    t.localPosition = end;
                else
                    t.SetPosition(end);
            }
            tween_ = local ? Tweens::MoveLocal(t, target, duration) : Tweens::Move(t, target, duration);
            break;
        }
        case TweenAnimationType::Scale: {
            const glm::vec3 now = t.localScale;
            // A relative scale is added, not multiplied: scale 1 with an end value of 0.5 ends at
            // 1.5.
            const glm::vec3 end = isRelative ? now + endValueV3 : endValueV3;
            if (isFrom) t.localScale = end;
            tween_ = Tweens::Scale(t, isFrom ? now : end, duration);
            break;
        }
        case TweenAnimationType::RotateZ: {
            // The present angle about z, between -180 and 180 degrees.
            const float now = glm::degrees(glm::roll(t.Rotation()));
            const float end = isRelative ? now + endValueFloat : endValueFloat;
            // Turns by the difference in front of the present rotation, so a tilt about the other
            // axes is carried along instead of being reset. From 30 to 90 it turns by 60.
            if (isFrom)
                t.SetRotation(glm::angleAxis(glm::radians(end - now), glm::vec3(0.0f, 0.0f, 1.0f)) *
                              t.Rotation());
            tween_ = Tweens::RotateZ(t, isFrom ? now : end, duration);
            break;
        }
        case TweenAnimationType::Fade: {
            auto alpha = AlphaAccess::Find(*sceneObject());
            // Fails when no registered finder knows how to fade this object; tween_ is already
            // empty then.
            if (!alpha) {
                Log::Warningf("TweenAnimation \"{}\" on {}: nothing to fade", id, sceneObject()->Path());
                return false;
            }
            const float now = alpha->get();
            const float end = isRelative ? now + endValueFloat : endValueFloat;
            if (isFrom) alpha->set(end);
            tween_ = Tweens::To(sceneObject(), alpha->get, alpha->set, isFrom ? now : end, duration);
            break;
        }
    }
    // Custom without keys takes the else branch, where no curve is set and the tween plays
    // linearly.
    if (easeType == Ease::Custom && !easeCurve.Empty())
        tween_.SetEase(easeCurve);
    else
        tween_.SetEase(easeType);
    tween_.SetDelay(delay)
        .SetLoops(loops, loopType)
        .SetAutoKill(autoKill)
        .SetId(id)
        .SetUnscaled(unscaledTime);
    return tween_.IsValid();
}

namespace {

template <typename Fn>
int ForEachWithId(const std::vector<TweenAnimation*>& all, std::string_view id, Fn fn) {
    int count = 0;
    for (TweenAnimation* a : all) {
        // Entries that are no longer alive are neither called nor counted.
        if (a->id != id || !a->IsAlive()) continue;
        fn(*a);
        ++count;
    }
    return count;
}

std::vector<TweenAnimation*> SceneAnimations() {
    Engine* e = Engine::Current();
    // Without a current engine the by-id calls find nothing and return 0.
    if (!e) return {};
    return e->GetScene().FindObjectsOfType<TweenAnimation>(true);
}

}  // namespace

int TweenAnimation::PlayById(std::string_view id) {
    return ForEachWithId(SceneAnimations(), id, [](TweenAnimation& a) { a.Play(); });
}

int TweenAnimation::RestartById(std::string_view id) {
    return ForEachWithId(SceneAnimations(), id, [](TweenAnimation& a) { a.Restart(); });
}

int TweenAnimation::PlayById(SceneObject& root, std::string_view id) {
    // Limits the match to one subtree, so copies of the same content elsewhere, carrying the same
    // id, stay as they are.
    return ForEachWithId(root.GetComponentsInChildren<TweenAnimation>(true), id,
                         [](TweenAnimation& a) { a.Play(); });
}

int TweenAnimation::RestartById(SceneObject& root, std::string_view id) {
    // Active tweens go back to their recorded start values, while dropped ones are built anew from
    // the object's present state.
    return ForEachWithId(root.GetComponentsInChildren<TweenAnimation>(true), id,
                         [](TweenAnimation& a) { a.Restart(); });
}

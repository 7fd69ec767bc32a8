/*
 * Builds the core of each tween and hands it to the current engine's TweenManager, which advances
 * it on later passes. An operation packs its end values into a motion, wraps that in a core with a
 * duration and, for transforms, the owner's life token, then adds it to the manager's list. The
 * returned handle shares that core with the list, so options set on it afterwards still reach the
 * tween. Kills and queries use the same manager lookup and give 0 or false when no engine runs.
 */
#include "platform/tween/Tweens.h"

#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/TweenManager.h"

namespace {

std::shared_ptr<TweenCore> NewCore(TweenMotion motion, float duration) {
    auto c = std::make_shared<TweenCore>();
    c->motion = std::move(motion);
    // A negative duration counts as zero: -0.5 becomes 0, and without a delay the tween then
    // completes in the frame it was made.
    c->duration = std::max(0.0f, duration);
    return c;
}

// The target is the owning SceneObject, not the transform, so `t` must have an owner. The raw
// transform pointer may be used only while the token says that owner is alive.
std::shared_ptr<TweenCore> TransformCore(TweenMotion motion, Transform& t, float duration) {
    auto c = NewCore(std::move(motion), duration);
    c->transform = &t;
    c->target = t.Owner();
    c->hasTarget = true;
    c->targetToken = t.Owner()->Token();
    return c;
}

// Without an engine the core is dropped here with its callbacks, which never run, and the caller
// gets an empty handle.
Tween Add(std::shared_ptr<TweenCore> c) {
    TweenManager* m = Tweens::Manager();
    if (!m) return {};
    return m->Add(std::move(c));
}

// Axes outside `mask` are not moved, so their zeros in `to` are mere fillers: MoveY to 5 passes
// (0, 5, 0) with mask 0x2.
Tween AddMove(bool local, Transform& t, const glm::vec3& to, uint8_t mask, float duration) {
    tween_motion::Move m;
    m.local = local;
    m.axisMask = mask;
    m.to = to;
    return Add(TransformCore(std::move(m), t, duration));
}

Tween AddRotate(bool local, Transform& t, float degrees, float duration) {
    tween_motion::Rotate m;
    m.local = local;
    m.degrees = degrees;
    return Add(TransformCore(m, t, duration));
}

}  // namespace

TweenManager* Tweens::Manager() {
    Engine* e = Engine::Current();
    if (!e) {
        Log::Error("Tweens: no engine is running");
        return nullptr;
    }
    // Looks before adding, so that all tweens share one list. Even a query such as IsTweening can
    // add the manager.
    if (auto* m = e->GetSystem<TweenManager>()) return m;
    return &e->AddSystem<TweenManager>();
}

Tween Tweens::Move(Transform& t, const glm::vec3& to, float duration) {
    return AddMove(false, t, to, 0x7, duration);
}
Tween Tweens::MoveX(Transform& t, float to, float duration) {
    return AddMove(false, t, glm::vec3(to, 0.0f, 0.0f), 0x1, duration);
}
Tween Tweens::MoveY(Transform& t, float to, float duration) {
    return AddMove(false, t, glm::vec3(0.0f, to, 0.0f), 0x2, duration);
}
Tween Tweens::MoveLocal(Transform& t, const glm::vec3& to, float duration) {
    return AddMove(true, t, to, 0x7, duration);
}
Tween Tweens::MoveLocalX(Transform& t, float to, float duration) {
    return AddMove(true, t, glm::vec3(to, 0.0f, 0.0f), 0x1, duration);
}
Tween Tweens::MoveLocalY(Transform& t, float to, float duration) {
    return AddMove(true, t, glm::vec3(0.0f, to, 0.0f), 0x2, duration);
}

Tween Tweens::MovePath(Transform& t, std::vector<glm::vec3> points, float duration, bool local) {
    tween_motion::Path m;
    m.local = local;
    // Slot 0 is where the move starts, taken when it starts.
    m.points.reserve(points.size() + 1);
    // Two given points make three entries and so two segments, the first running from the start to
    // the first given point.
    m.points.push_back(glm::vec3(0.0f));
    m.points.insert(m.points.end(), points.begin(), points.end());
    return Add(TransformCore(std::move(m), t, duration));
}

Tween Tweens::RotateZ(Transform& t, float degrees, float duration) {
    return AddRotate(false, t, degrees, duration);
}
Tween Tweens::RotateLocalZ(Transform& t, float degrees, float duration) {
    return AddRotate(true, t, degrees, duration);
}

Tween Tweens::Scale(Transform& t, const glm::vec3& to, float duration) {
    tween_motion::Scale m;
    m.to = to;
    return Add(TransformCore(m, t, duration));
}
Tween Tweens::Scale(Transform& t, float to, float duration) {
    return Scale(t, glm::vec3(to), duration);
}

Tween Tweens::ShakePosition(Transform& t, float duration, const glm::vec3& strength, int vibrato,
                            float randomness, bool fadeOut) {
    tween_motion::Shake m;
    m.strength = strength;
    m.vibrato = vibrato;
    m.randomness = randomness;
    m.fadeOut = fadeOut;
    auto c = TransformCore(std::move(m), t, duration);
    c->ease = Ease::Linear;  // even shakes; an eased clock would crowd them at one end
    return Add(std::move(c));
}

Tween Tweens::Float(float from, float to, float duration, std::function<void(float)> setter,
                    const Object* target) {
    tween_motion::Float m;
    m.from = from;
    m.to = to;
    m.set = std::move(setter);
    // Adding steps nothing, so the target can still be set through the handle before the first
    // step. Without a target, the tween runs until it ends, is killed or the scene is cleared.
    Tween tween = Add(NewCore(std::move(m), duration));
    if (target) tween.SetTarget(target);
    return tween;
}

Tween Tweens::To(const Object* target, std::function<float()> getter, std::function<void(float)> setter,
                 float to, float duration) {
    tween_motion::Float m;
    m.get = std::move(getter);
    m.set = std::move(setter);
    m.to = to;
    Tween tween = Add(NewCore(std::move(m), duration));
    if (target) tween.SetTarget(target);
    return tween;
}

Tween Tweens::To(const Object* target, std::function<glm::vec4()> getter,
                 std::function<void(const glm::vec4&)> setter, const glm::vec4& to, float duration) {
    tween_motion::Vector4 m;
    m.get = std::move(getter);
    m.set = std::move(setter);
    m.to = to;
    Tween tween = Add(NewCore(std::move(m), duration));
    if (target) tween.SetTarget(target);
    return tween;
}

// The wait is the duration, not a delay. No target is set, so destroying an object does not cancel
// the call; killing it without `complete` drops `fn` uncalled.
Tween Tweens::DelayedCall(float seconds, std::function<void()> fn, bool unscaled) {
    auto c = NewCore(tween_motion::Call{}, seconds);
    c->ease = Ease::Linear;
    c->unscaled = unscaled;
    c->onComplete = std::move(fn);
    return Add(std::move(c));
}

int Tweens::Kill(const Object* target, bool complete) {
    TweenManager* m = Tweens::Manager();
    return m ? m->Kill(target, complete) : 0;
}
// Matches by owner, so it also kills value tweens that name the same SceneObject as their target.
int Tweens::Kill(const Transform& t, bool complete) {
    return Kill(static_cast<const Object*>(t.Owner()), complete);
}
int Tweens::KillById(std::string_view id, bool complete) {
    TweenManager* m = Tweens::Manager();
    return m ? m->KillById(id, complete) : 0;
}
// Delayed calls are included. With `complete` their functions run now, and tweens those functions
// add are left alive.
int Tweens::KillAll(bool complete) {
    TweenManager* m = Tweens::Manager();
    return m ? m->KillAll(complete) : 0;
}
bool Tweens::IsTweening(const Object* target) {
    TweenManager* m = Tweens::Manager();
    return m && m->IsTweening(target);
}
bool Tweens::IsTweening(const Transform& t) {
    return IsTweening(static_cast<const Object*>(t.Owner()));
}

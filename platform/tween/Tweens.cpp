#include "platform/tween/Tweens.h"

#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/TweenManager.h"

namespace {

std::shared_ptr<TweenCore> NewCore(TweenKind kind, float duration) {
    auto c = std::make_shared<TweenCore>();
    c->kind = kind;
    c->duration = std::max(0.0f, duration);
    return c;
}

std::shared_ptr<TweenCore> TransformCore(TweenKind kind, Transform& t, float duration) {
    auto c = NewCore(kind, duration);
    c->transform = &t;
    c->target = t.Owner();
    c->hasTarget = true;
    c->targetToken = t.Owner()->Token();
    return c;
}

Tween Add(std::shared_ptr<TweenCore> c) {
    TweenManager* m = Tweens::Manager();
    if (!m) return {};
    return m->Add(std::move(c));
}

Tween AddMove(TweenKind kind, Transform& t, const glm::vec3& to, uint8_t mask, float duration) {
    auto c = TransformCore(kind, t, duration);
    c->to = glm::vec4(to, 0.0f);
    c->axisMask = mask;
    return Add(std::move(c));
}

}  // namespace

TweenManager* Tweens::Manager() {
    Engine* e = Engine::Current();
    if (!e) {
        Log::Error("Tweens: no engine is running");
        return nullptr;
    }
    if (auto* m = e->GetSystem<TweenManager>()) return m;
    return &e->AddSystem<TweenManager>();
}

Tween Tweens::Move(Transform& t, const glm::vec3& to, float duration) {
    return AddMove(TweenKind::Move, t, to, 0x7, duration);
}
Tween Tweens::MoveX(Transform& t, float to, float duration) {
    return AddMove(TweenKind::Move, t, glm::vec3(to, 0.0f, 0.0f), 0x1, duration);
}
Tween Tweens::MoveY(Transform& t, float to, float duration) {
    return AddMove(TweenKind::Move, t, glm::vec3(0.0f, to, 0.0f), 0x2, duration);
}
Tween Tweens::MoveLocal(Transform& t, const glm::vec3& to, float duration) {
    return AddMove(TweenKind::MoveLocal, t, to, 0x7, duration);
}
Tween Tweens::MoveLocalX(Transform& t, float to, float duration) {
    return AddMove(TweenKind::MoveLocal, t, glm::vec3(to, 0.0f, 0.0f), 0x1, duration);
}
Tween Tweens::MoveLocalY(Transform& t, float to, float duration) {
    return AddMove(TweenKind::MoveLocal, t, glm::vec3(0.0f, to, 0.0f), 0x2, duration);
}

Tween Tweens::MovePath(Transform& t, std::vector<glm::vec3> points, float duration, bool local) {
    auto c = TransformCore(local ? TweenKind::PathLocal : TweenKind::Path, t, duration);
    // Slot 0 is where the move starts, taken when it starts.
    c->points.reserve(points.size() + 1);
    c->points.push_back(glm::vec3(0.0f));
    c->points.insert(c->points.end(), points.begin(), points.end());
    return Add(std::move(c));
}

Tween Tweens::RotateZ(Transform& t, float degrees, float duration) {
    auto c = TransformCore(TweenKind::RotateZ, t, duration);
    c->to.x = degrees;
    return Add(std::move(c));
}
Tween Tweens::RotateLocalZ(Transform& t, float degrees, float duration) {
    auto c = TransformCore(TweenKind::RotateLocalZ, t, duration);
    c->to.x = degrees;
    return Add(std::move(c));
}

Tween Tweens::Scale(Transform& t, const glm::vec3& to, float duration) {
    auto c = TransformCore(TweenKind::Scale, t, duration);
    c->to = glm::vec4(to, 0.0f);
    return Add(std::move(c));
}
Tween Tweens::Scale(Transform& t, float to, float duration) {
    return Scale(t, glm::vec3(to), duration);
}

Tween Tweens::ShakePosition(Transform& t, float duration, const glm::vec3& strength, int vibrato,
                            float randomness, bool fadeOut) {
    auto c = TransformCore(TweenKind::Shake, t, duration);
    c->ease = Ease::Linear;  // even shakes; an eased clock would crowd them at one end
    c->shakeStrength = strength;
    c->vibrato = vibrato;
    c->randomness = randomness;
    c->fadeOut = fadeOut;
    return Add(std::move(c));
}

Tween Tweens::Float(float from, float to, float duration, std::function<void(float)> setter,
                    const Object* target) {
    auto c = NewCore(TweenKind::Float, duration);
    c->from.x = from;
    c->to.x = to;
    c->setFloat = std::move(setter);
    Tween tween = Add(std::move(c));
    if (target) tween.SetTarget(target);
    return tween;
}

Tween Tweens::To(const Object* target, std::function<float()> getter, std::function<void(float)> setter,
                 float to, float duration) {
    auto c = NewCore(TweenKind::Float, duration);
    c->hasGetter = true;
    c->getFloat = std::move(getter);
    c->setFloat = std::move(setter);
    c->to.x = to;
    Tween tween = Add(std::move(c));
    if (target) tween.SetTarget(target);
    return tween;
}

Tween Tweens::To(const Object* target, std::function<glm::vec4()> getter,
                 std::function<void(const glm::vec4&)> setter, const glm::vec4& to, float duration) {
    auto c = NewCore(TweenKind::Vector4, duration);
    c->hasGetter = true;
    c->getVector = std::move(getter);
    c->setVector = std::move(setter);
    c->to = to;
    Tween tween = Add(std::move(c));
    if (target) tween.SetTarget(target);
    return tween;
}

Tween Tweens::DelayedCall(float seconds, std::function<void()> fn, bool unscaled) {
    auto c = NewCore(TweenKind::Call, seconds);
    c->ease = Ease::Linear;
    c->unscaled = unscaled;
    c->onComplete = std::move(fn);
    return Add(std::move(c));
}

int Tweens::Kill(const Object* target, bool complete) {
    TweenManager* m = Tweens::Manager();
    return m ? m->Kill(target, complete) : 0;
}
int Tweens::Kill(const Transform& t, bool complete) {
    return Kill(static_cast<const Object*>(t.Owner()), complete);
}
int Tweens::KillById(std::string_view id, bool complete) {
    TweenManager* m = Tweens::Manager();
    return m ? m->KillById(id, complete) : 0;
}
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

#include "platform/tween/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Random.h"
#include "platform/tween/Curve.h"

namespace tween_detail {
namespace {

// Lands exactly on either end, so a finished tween leaves its value where it was asked to.
template <typename V>
V Mix(const V& a, const V& b, float e) {
    if (e == 1.0f) return b;
    if (e == 0.0f) return a;
    return a + (b - a) * e;
}

float Eased(const TweenCore& c, float raw) {
    if (c.curve) return EvaluateEase(*c.curve, raw);
    return EvaluateEase(c.ease, raw);
}

float WrapDegrees(float d) {
    d = std::fmod(d, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    return d;
}

float ZDegrees(const glm::quat& q) {
    return glm::degrees(glm::roll(q));
}

void ApplyMask(TweenCore& c) {
    for (int i = 0; i < 3; ++i)
        if (!(c.axisMask & (1 << i))) c.to[i] = c.from[i];
}

void BuildPath(TweenCore& c, const glm::vec3& start) {
    if (c.points.empty()) c.points.push_back(start);
    c.points[0] = start;
    c.distances.assign(c.points.size(), 0.0f);
    for (size_t i = 1; i < c.points.size(); ++i)
        c.distances[i] = c.distances[i - 1] + glm::length(c.points[i] - c.points[i - 1]);
}

// Offsets from the start, one per shake, alternating roughly to opposite sides and fading when asked;
// the last is zero so the shake ends where it began.
void BuildShake(TweenCore& c) {
    const int n = std::max(2, int(std::lround(double(c.vibrato) * double(c.duration))));
    const float spread = std::clamp(c.randomness, 0.0f, 180.0f);
    c.points.assign(size_t(n) + 1, glm::vec3(0.0f));
    float angle = Random::Range(0.0f, 360.0f);
    for (int k = 1; k < n; ++k) {
        if (k > 1) angle += 180.0f + Random::Range(-spread, spread);
        const float fade = c.fadeOut ? float(n - k) / float(n) : 1.0f;
        const float a = glm::radians(angle);
        const glm::vec3 dir(std::cos(a), std::sin(a), Random::Range(-1.0f, 1.0f));
        c.points[size_t(k)] = c.shakeStrength * dir * fade;
    }
}

glm::vec3 PathPoint(const TweenCore& c, float e) {
    if (c.points.empty()) return glm::vec3(0.0f);
    if (e >= 1.0f) return c.points.back();
    if (e <= 0.0f || c.points.size() < 2) return c.points.front();
    const float d = e * c.distances.back();
    // Segment i runs from point i to point i + 1; an overshoot past an end extends its segment.
    size_t i = size_t(std::upper_bound(c.distances.begin(), c.distances.end(), d) - c.distances.begin());
    i = std::clamp<size_t>(i, 1, c.points.size() - 1) - 1;
    const float length = c.distances[i + 1] - c.distances[i];
    if (length <= 0.0f) return c.points[i + 1];
    return Mix(c.points[i], c.points[i + 1], (d - c.distances[i]) / length);
}

glm::vec3 ShakeOffset(const TweenCore& c, float e) {
    if (e >= 1.0f || e <= 0.0f || c.points.size() < 2) return glm::vec3(0.0f);
    const float pos = e * float(c.points.size() - 1);
    const size_t i = std::min(size_t(pos), c.points.size() - 2);
    return Mix(c.points[i], c.points[i + 1], pos - float(i));
}

void Start(TweenCore& c) {
    Transform* t = c.transform;
    switch (c.kind) {
        case TweenKind::Move:
            c.from = glm::vec4(t->Position(), 0.0f);
            ApplyMask(c);
            break;
        case TweenKind::MoveLocal:
            c.from = glm::vec4(t->localPosition, 0.0f);
            ApplyMask(c);
            break;
        case TweenKind::Path:
            BuildPath(c, t->Position());
            break;
        case TweenKind::PathLocal:
            BuildPath(c, t->localPosition);
            break;
        case TweenKind::RotateZ:
            c.startRotation = t->Rotation();
            c.rotationDelta = WrapDegrees(c.to.x - ZDegrees(c.startRotation));
            break;
        case TweenKind::RotateLocalZ:
            c.startRotation = t->localRotation;
            c.rotationDelta = WrapDegrees(c.to.x - ZDegrees(c.startRotation));
            break;
        case TweenKind::Scale:
            c.from = glm::vec4(t->localScale, 0.0f);
            break;
        case TweenKind::Shake:
            c.from = glm::vec4(t->localPosition, 0.0f);
            BuildShake(c);
            break;
        case TweenKind::Float:
            if (c.hasGetter && c.getFloat) c.from.x = c.getFloat();
            break;
        case TweenKind::Vector4:
            if (c.hasGetter && c.getVector) c.from = c.getVector();
            break;
        case TweenKind::Call:
            break;
    }
    c.started = true;
}

void Apply(TweenCore& c, float raw) {
    const float e = Eased(c, raw);
    Transform* t = c.transform;
    switch (c.kind) {
        case TweenKind::Move:
            t->SetPosition(Mix(glm::vec3(c.from), glm::vec3(c.to), e));
            break;
        case TweenKind::MoveLocal:
            t->localPosition = Mix(glm::vec3(c.from), glm::vec3(c.to), e);
            break;
        case TweenKind::Path:
            t->SetPosition(PathPoint(c, e));
            break;
        case TweenKind::PathLocal:
            t->localPosition = PathPoint(c, e);
            break;
        case TweenKind::RotateZ:
        case TweenKind::RotateLocalZ: {
            const glm::quat q =
                glm::angleAxis(glm::radians(c.rotationDelta * e), glm::vec3(0.0f, 0.0f, 1.0f)) *
                c.startRotation;
            if (c.kind == TweenKind::RotateZ)
                t->SetRotation(q);
            else
                t->localRotation = q;
            break;
        }
        case TweenKind::Scale:
            t->localScale = Mix(glm::vec3(c.from), glm::vec3(c.to), e);
            break;
        case TweenKind::Shake:
            t->localPosition = glm::vec3(c.from) + ShakeOffset(c, e);
            break;
        case TweenKind::Float:
            if (c.setFloat) c.setFloat(Mix(c.from.x, c.to.x, e));
            break;
        case TweenKind::Vector4:
            if (c.setVector) c.setVector(Mix(c.from, c.to, e));
            break;
        case TweenKind::Call:
            break;
    }
}

// Progress within the current loop, running backwards on the odd loops of a yoyo.
float FinalRaw(const TweenCore& c) {
    if (c.loopType == LoopType::Yoyo && !c.Infinite() && (c.LoopCount() - 1) % 2 == 1) return 0.0f;
    return 1.0f;
}

float Progress(const TweenCore& c, bool& done) {
    done = false;
    if (c.duration <= 0.0f) {
        done = true;  // nothing to play, even forever
        return FinalRaw(c);
    }
    const double d = double(c.duration);
    if (!c.Infinite() && c.elapsed >= d * double(c.LoopCount())) {
        done = true;
        return FinalRaw(c);
    }
    const double loop = std::floor(c.elapsed / d);
    float raw = float((c.elapsed - loop * d) / d);
    if (c.loopType == LoopType::Yoyo && std::fmod(loop, 2.0) == 1.0) raw = 1.0f - raw;
    return raw;
}

std::string Where(const TweenCore& c) {
    if (!c.TargetAlive() || !c.target) return "";
    if (auto* o = dynamic_cast<const SceneObject*>(c.target)) return " on " + o->Path();
    if (auto* comp = dynamic_cast<const Component*>(c.target))
        if (comp->sceneObject()) return " on " + comp->sceneObject()->Path();
    return "";
}

void Complete(TweenCore& c) {
    c.complete = true;
    // Gone before on-complete runs, so the callback sees the target as no longer tweening.
    if (c.autoKill) c.killed = true;
    if (c.completeFired) return;
    c.completeFired = true;
    if (c.onComplete) Guarded(c, "on-complete", c.onComplete);
}

void StepUnguarded(TweenCore& c, float dt) {
    if (!c.delayDone) {
        c.delayElapsed += dt;
        if (c.delayElapsed < double(c.delay)) return;
        dt = float(std::max(0.0, c.delayElapsed - double(std::max(c.delay, 0.0f))));
        c.delayDone = true;
        if (!c.started) Start(c);
    }
    c.elapsed += dt;
    bool done = false;
    const float raw = Progress(c, done);
    Apply(c, raw);
    if (c.onUpdate) Guarded(c, "on-update", c.onUpdate);
    if (c.killed || c.complete) return;  // killed or finished from inside on-update
    if (done) Complete(c);
}

}  // namespace

bool Guarded(TweenCore& c, const char* what, const std::function<void()>& fn) {
    try {
        fn();
        return true;
    } catch (const std::exception& e) {
        Log::Errorf("Exception in a tween's {}{}: {}", what, Where(c), e.what());
    } catch (...) {
        Log::Errorf("Exception in a tween's {}{}", what, Where(c));
    }
    return false;
}

void Step(TweenCore& c, float dt) {
    if (c.killed || c.complete || c.paused) return;
    if (!c.TargetAlive()) {
        c.killed = true;  // the target went: silently, no on-complete
        return;
    }
    try {
        StepUnguarded(c, dt);
    } catch (const std::exception& e) {
        Log::Errorf("Exception in a tween{}: {}; it is killed", Where(c), e.what());
        c.killed = true;
    } catch (...) {
        Log::Errorf("Exception in a tween{}; it is killed", Where(c));
        c.killed = true;
    }
}

void Finish(TweenCore& c) {
    if (c.killed) return;
    if (!c.TargetAlive()) {
        c.killed = true;
        return;
    }
    const bool wasComplete = c.complete;
    // Marked first: a callback below that kills or finishes this tween again finds it done.
    c.complete = true;
    c.killed = true;
    if (!wasComplete) {
        try {
            if (!c.started) Start(c);
            c.delayDone = true;
            if (!c.Infinite()) c.elapsed = double(c.duration) * double(c.LoopCount());
            Apply(c, FinalRaw(c));
        } catch (const std::exception& e) {
            Log::Errorf("Exception in a tween{}: {}", Where(c), e.what());
        } catch (...) {
            Log::Errorf("Exception in a tween{}", Where(c));
        }
        if (c.onUpdate) Guarded(c, "on-update", c.onUpdate);
    }
    if (c.completeFired) return;
    c.completeFired = true;
    if (c.onComplete) Guarded(c, "on-complete", c.onComplete);
}

void Rewind(TweenCore& c, bool play) {
    if (c.killed) return;
    c.elapsed = 0.0;
    c.delayElapsed = 0.0;
    c.delayDone = false;
    c.complete = false;
    c.completeFired = false;
    c.paused = !play;
    if (c.started && c.TargetAlive()) {
        try {
            Apply(c, 0.0f);
        } catch (...) {
            Log::Errorf("Exception in a tween{} while rewinding", Where(c));
        }
    }
}

}  // namespace tween_detail

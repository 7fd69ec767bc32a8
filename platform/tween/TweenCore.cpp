/*
 * Advances, finishes and rewinds a tween's core. Step counts off the delay, takes the start values
 * through the Begin overload for the motion's kind, then turns elapsed time into raw progress,
 * eases it and writes the value through the matching Set. Finish jumps to the end and Rewind to
 * the start by the same route. The flags in the core decide what each entry may do, with killed
 * overriding the rest. User callbacks run through Guarded, so their exceptions are logged and do
 * not kill the tween.
 */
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
    // Rounding could make a + (b - a) miss b, hence the separate exits. Progress outside 0 to 1
    // extrapolates, which the back eases need to overshoot.
    if (e == 1.0f) return b;
    if (e == 0.0f) return a;
    return a + (b - a) * e;
}

float Eased(const TweenCore& c, float raw) {
    if (c.curve) return EvaluateEase(*c.curve, raw);
    return EvaluateEase(c.ease, raw);
}

float WrapDegrees(float d) {
    // Brings an angle to the short way round: 270 becomes -90 and -200 becomes 160.
    d = std::fmod(d, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    return d;
}

float ZDegrees(const glm::quat& q) {
    return glm::degrees(glm::roll(q));
}

void BuildPath(tween_motion::Path& m, const glm::vec3& start) {
    if (m.points.empty()) m.points.push_back(start);
    // Slot 0 belongs to the start and is overwritten, so waypoints to visit must begin at index 1.
    // The distances are running lengths: legs of 3 and 4 give 0, 3, 7.
    m.points[0] = start;
    m.distances.assign(m.points.size(), 0.0f);
    for (size_t i = 1; i < m.points.size(); ++i)
        m.distances[i] = m.distances[i - 1] + glm::length(m.points[i] - m.points[i - 1]);
}

// Offsets from the start, one per shake, alternating roughly to opposite sides and fading when asked;
// the last is zero so the shake ends where it began.
void BuildShake(tween_motion::Shake& m, float duration) {
    // The number of shakes is vibrato times duration, so 10 over 0.5 s gives 5. At least 2 leaves
    // one offset between the two zero ends.
    const int n = std::max(2, int(std::lround(double(m.vibrato) * double(duration))));
    const float spread = std::clamp(m.randomness, 0.0f, 180.0f);
    m.offsets.assign(size_t(n) + 1, glm::vec3(0.0f));
    float angle = Random::Range(0.0f, 360.0f);
    for (int k = 1; k < n; ++k) {
        // Half a turn plus a random part: spread 0 swings to exactly opposite sides, 180 may go in
        // any direction.
        if (k > 1) angle += 180.0f + Random::Range(-spread, spread);
        // With n = 5 the strength falls from 0.8 at the first shake to 0.2 at the fourth.
        const float fade = m.fadeOut ? float(n - k) / float(n) : 1.0f;
        const float a = glm::radians(angle);
        const glm::vec3 dir(std::cos(a), std::sin(a), Random::Range(-1.0f, 1.0f));
        m.offsets[size_t(k)] = m.strength * dir * fade;
    }
}

glm::vec3 PathPoint(const tween_motion::Path& m, float e) {
    if (m.points.empty()) return glm::vec3(0.0f);
    // Progress outside 0 to 1 is held at the end points, so an overshooting ease does not leave
    // the path.
    if (e >= 1.0f) return m.points.back();
    if (e <= 0.0f || m.points.size() < 2) return m.points.front();
    // Progress is a share of length, not of points, so long and short legs run at the same speed.
    // With distances 0, 3, 7 and e = 0.5, d is 3.5: the search gives 2, the segment is 1, and the
    // point lies (3.5 - 3) / 4 = 0.125 along it.
    const float d = e * m.distances.back();
    // Segment i runs from point i to point i + 1; an overshoot past an end extends its segment.
    size_t i = size_t(std::upper_bound(m.distances.begin(), m.distances.end(), d) - m.distances.begin());
    i = std::clamp<size_t>(i, 1, m.points.size() - 1) - 1;
    const float length = m.distances[i + 1] - m.distances[i];
    // Repeated points make a leg of no length, which would divide by zero below.
    if (length <= 0.0f) return m.points[i + 1];
    return Mix(m.points[i], m.points[i + 1], (d - m.distances[i]) / length);
}

glm::vec3 ShakeOffset(const tween_motion::Shake& m, float e) {
    if (e >= 1.0f || e <= 0.0f || m.offsets.size() < 2) return glm::vec3(0.0f);
    const float pos = e * float(m.offsets.size() - 1);
    // Six offsets at e = 0.5 give position 2.5, halfway between offsets 2 and 3. The cap keeps i +
    // 1 inside the list.
    const size_t i = std::min(size_t(pos), m.offsets.size() - 2);
    return Mix(m.offsets[i], m.offsets[i + 1], pos - float(i));
}

// Taking the start values, per kind. Transform kinds read the core's transform.
void Begin(tween_motion::Call&, TweenCore&) {}

void Begin(tween_motion::Move& m, TweenCore& c) {
    m.from = m.local ? c.transform->localPosition : c.transform->Position();
    // An axis outside the mask gets its start as its target, so the tween holds it there at each
    // step rather than leaving it free.
    for (int i = 0; i < 3; ++i)
        if (!(m.axisMask & (1 << i))) m.to[i] = m.from[i];
}

void Begin(tween_motion::Path& m, TweenCore& c) {
    BuildPath(m, m.local ? c.transform->localPosition : c.transform->Position());
}

void Begin(tween_motion::Rotate& m, TweenCore& c) {
    m.start = m.local ? c.transform->localRotation : c.transform->Rotation();
    // Wrapped, so the turn takes the short way: from 170 to -170 is 20 degrees, not -340.
    m.delta = WrapDegrees(m.degrees - ZDegrees(m.start));
}

void Begin(tween_motion::Scale& m, TweenCore& c) {
    m.from = c.transform->localScale;
}

void Begin(tween_motion::Shake& m, TweenCore& c) {
    m.from = c.transform->localPosition;
    // The random offsets are drawn here once, so further loops and a rewound replay repeat the
    // same shake.
    BuildShake(m, c.duration);
}

void Begin(tween_motion::Float& m, TweenCore&) {
    if (m.get) m.from = m.get();
}

void Begin(tween_motion::Vector4& m, TweenCore&) {
    if (m.get) m.from = m.get();
}

// Setting the value at eased progress `e`, per kind.
void Set(const tween_motion::Call&, Transform*, float) {}

void Set(const tween_motion::Move& m, Transform* t, float e) {
    const glm::vec3 p = Mix(m.from, m.to, e);
    if (m.local)
        t->localPosition = p;
    else
        t->SetPosition(p);
}

void Set(const tween_motion::Path& m, Transform* t, float e) {
    const glm::vec3 p = PathPoint(m, e);
    if (m.local)
        t->localPosition = p;
    else
        t->SetPosition(p);
}

void Set(const tween_motion::Rotate& m, Transform* t, float e) {
    // Computed afresh from the start rotation, so rounding does not build up over the steps.
    const glm::quat q = glm::angleAxis(glm::radians(m.delta * e), glm::vec3(0.0f, 0.0f, 1.0f)) * m.start;
    if (m.local)
        t->localRotation = q;
    else
        t->SetRotation(q);
}

void Set(const tween_motion::Scale& m, Transform* t, float e) {
    t->localScale = Mix(m.from, m.to, e);
}

void Set(const tween_motion::Shake& m, Transform* t, float e) {
    t->localPosition = m.from + ShakeOffset(m, e);
}

void Set(const tween_motion::Float& m, Transform*, float e) {
    if (m.set) m.set(Mix(m.from, m.to, e));
}

void Set(const tween_motion::Vector4& m, Transform*, float e) {
    if (m.set) m.set(Mix(m.from, m.to, e));
}

void Start(TweenCore& c) {
    // Rewind leaves started set, so a replay reuses these start values instead of reading the
    // object again.
    std::visit([&c](auto& m) { Begin(m, c); }, c.motion);
    c.started = true;
}

void Apply(TweenCore& c, float raw) {
    const float e = Eased(c, raw);
    std::visit([&c, e](const auto& m) { Set(m, c.transform, e); }, c.motion);
}

// Progress within the current loop, running backwards on the odd loops of a yoyo.
float FinalRaw(const TweenCore& c) {
    // A yoyo with an even number of loops ends on a backward play: two loops finish at 0, three at
    // 1.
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
    // Must come before the loop arithmetic, which would read the exact end as the beginning of
    // another loop.
    if (!c.Infinite() && c.elapsed >= d * double(c.LoopCount())) {
        done = true;
        return FinalRaw(c);
    }
    const double loop = std::floor(c.elapsed / d);
    float raw = float((c.elapsed - loop * d) / d);
    // With a duration of 2, elapsed 2.5 is loop 1 at 0.25, which a yoyo turns into 0.75.
    if (c.loopType == LoopType::Yoyo && std::fmod(loop, 2.0) == 1.0) raw = 1.0f - raw;
    return raw;
}

std::string Where(const TweenCore& c) {
    // The target pointer may be looked at only while the target lives.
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
    // Stops on-complete from running twice for one play; Rewind arms it again.
    if (c.completeFired) return;
    c.completeFired = true;
    if (c.onComplete) Guarded(c, "on-complete", c.onComplete);
}

void StepUnguarded(TweenCore& c, float dt) {
    if (!c.delayDone) {
        c.delayElapsed += dt;
        if (c.delayElapsed < double(c.delay)) return;
        // Only the time beyond the delay is played: 0.4 s waited plus a step of 0.25 against a
        // delay of 0.5 leaves 0.15.
        dt = float(std::max(0.0, c.delayElapsed - double(std::max(c.delay, 0.0f))));
        c.delayDone = true;
        if (!c.started) Start(c);
    }
    c.elapsed += dt;
    bool done = false;
    const float raw = Progress(c, done);
    // Applied before on-update, so the callback sees the new value.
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
        // A getter or setter that throws would likely do so at each step, so the tween ends here.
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
            // Killed with complete during its delay, a tween has no start values yet; they are
            // taken now, before the jump.
            if (!c.started) Start(c);
            c.delayDone = true;
            // An endless tween has no total time, so its elapsed time stays and the value goes to
            // full progress.
            if (!c.Infinite()) c.elapsed = double(c.duration) * double(c.LoopCount());
            Apply(c, FinalRaw(c));
        } catch (const std::exception& e) {
            Log::Errorf("Exception in a tween{}: {}", Where(c), e.what());
        } catch (...) {
            Log::Errorf("Exception in a tween{}", Where(c));
        }
        if (c.onUpdate) Guarded(c, "on-update", c.onUpdate);
    }
    // A kept tween that already finished has run its callback, so finishing it again only marks it
    // killed.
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
    // Lets the next play run on-complete once more.
    c.completeFired = false;
    c.paused = !play;
    // A tween still in its first delay has not touched the object and has no start values to
    // restore.
    if (c.started && c.TargetAlive()) {
        try {
            Apply(c, 0.0f);
        } catch (...) {
            Log::Errorf("Exception in a tween{} while rewinding", Where(c));
        }
    }
}

}  // namespace tween_detail

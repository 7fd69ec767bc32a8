/*
 * Moves an icon through coroutines that set its position once a frame. Both forms of FlyTo build a
 * flight and pass it to Restart, which keeps its handle in coFly so that a single flight drives
 * the icon. A flight reads its own starting point, adds up frame time until the duration is
 * reached, then sets the exact end point and runs its callback.
 */
#include "ui/ObjFly.h"

#include <algorithm>

#include "platform/content/TypeRegistry.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Time.h"

void ObjFly::Describe(TypeBuilder<ObjFly>&) {}
SLOTFIT_COMPONENT(ObjFly);

glm::vec2 ObjFly::Position() const {
    return glm::vec2(transform().Position());
}

void ObjFly::SetPosition(const glm::vec2& position) {
    const glm::vec3 p = transform().Position();
    transform().SetPosition(glm::vec3(position, p.z));
}

glm::vec2 ObjFly::QuadraticCurveLerp(const glm::vec2& a, const glm::vec2& b, const glm::vec2& c, float t) {
    return Lefp(Lefp(a, b, t), Lefp(b, c, t), t);
}

glm::vec2 ObjFly::Lefp(const glm::vec2& a, const glm::vec2& b, float t) {
    return a + (b - a) * t;
}

// Fast at first and slow at the end: GetX(0.5) = (-0.5)^3 + 1 = 0.875, so half the time covers
// seven eighths of the way.
float ObjFly::GetX(float t) {
    const float u = t - 1.0f;
    return u * u * u + 1.0f;
}

// The old flight must stop first, or both would set the position in the same frame. Its callback
// comes at the very end of the routine, so an interrupted flight does not run it.
void ObjFly::Restart(Routine flight) {
    StopRoutine(coFly);
    coFly = StartRoutine(std::move(flight));
}

void ObjFly::FlyTo(SceneObject* target, float duration, Callback<> callBack, int index) {
    Restart(CurvedFlight(Ref<SceneObject>(target), duration, std::move(callBack), index));
}

void ObjFly::FlyTo(const glm::vec3& position, float duration, Callback<> callBack) {
    Restart(StraightFlight(glm::vec2(position), duration, std::move(callBack)));
}

void ObjFly::FlySlowDownTo(const glm::vec3& position, float duration) {
    FlyTo(position, duration, [] {});
}

Routine ObjFly::CurvedFlight(Ref<SceneObject> target, float duration, Callback<> callBack, int index) {
    float t = 0.0f;
    const glm::vec2 origin = Position();
    // Without a target the curve ends where it began. The control point below is worked out from
    // world coordinates: from (0, 0) to (10, 6) it is (9, 4) for an odd index and (6, 4) for an
    // even one.
    glm::vec2 end = target ? glm::vec2(target->transform.Position()) : origin;
    // Odd and even icons bend differently, so a burst fans out instead of flying as one line.
    const glm::vec2 control(index % 2 != 0 ? end.x * 0.9f : (end.x + origin.x) * 0.6f,
                            (origin.y + end.y) * 2.0f / 3.0f);
    // A duration of 0 skips the loop, so t / duration never divides by zero.
    while (t < duration) {
        t += Time::deltaTime;
        const float s = GetX(t / duration);
        if (target) end = glm::vec2(target->transform.Position());  // the target may move
        SetPosition(QuadraticCurveLerp(origin, control, end, s));
        co_await NextFrame();
    }
    // The target may have moved since the last step; if it is gone, the icon lands on the last
    // position read.
    if (target) end = glm::vec2(target->transform.Position());
    SetPosition(end);
    if (callBack) callBack();
}

Routine ObjFly::StraightFlight(glm::vec2 destination, float duration, Callback<> callBack) {
    float t = 0.0f;
    const glm::vec2 start = Position();
    while (t < duration) {
        t += Time::deltaTime;
        // The last step can carry t past the duration: at 1.1 times the duration GetX gives 1.001,
        // and the clamp keeps the icon from overshooting.
        const float s = std::clamp(GetX(t / duration), 0.0f, 1.0f);
        SetPosition(Lefp(start, destination, s));
        co_await NextFrame();
    }
    SetPosition(destination);
    if (callBack) callBack();
}

// The state of one tween, shared by the manager's list and every handle to it, and the steps that
// advance it. Game code uses Tween handles and the Tweens operations, not this.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/scene/Ref.h"
#include "platform/tween/Ease.h"

class Curve;
class Transform;

enum class LoopType : uint8_t { Restart, Yoyo };
SLOTFIT_ENUM(LoopType, Restart, Yoyo);

enum class TweenKind : uint8_t {
    Move,          // world position
    MoveLocal,     // local position
    Path,          // world position along straight segments
    PathLocal,     // local position along straight segments
    RotateZ,       // world rotation about z, the shortest way
    RotateLocalZ,  // local rotation about z
    Scale,         // local scale
    Shake,         // local position around where it started
    Float,         // a value through a setter
    Vector4,       // a colour through a setter
    Call,          // nothing but time: its completion is the point
};

struct TweenCore {
    uint64_t serial = 0;
    TweenKind kind = TweenKind::Call;
    Ease ease = Ease::OutQuad;
    LoopType loopType = LoopType::Restart;
    bool started = false;    // the start values are taken (once, when the first delay ends)
    bool delayDone = false;  // the delay of this run is over
    bool complete = false;
    bool killed = false;  // out of the manager's list at its next pass
    bool paused = false;
    bool unscaled = false;
    bool autoKill = true;  // a completed tween leaves the list; otherwise it waits, rewindable
    bool completeFired = false;
    bool hasTarget = false;
    bool hasGetter = false;  // Float and Vector4 take their start from the getter
    uint8_t axisMask = 0x7;  // which axes of `to` a move changes (x = 1, y = 2, z = 4)
    int loops = 1;           // -1: forever
    long createdFrame = 0;
    long visitedFrame = -1;
    float duration = 0.0f;
    float delay = 0.0f;
    double delayElapsed = 0.0;
    double elapsed = 0.0;  // since the delay ended, over all loops

    const Object* target = nullptr;  // what Kill(target) and IsTweening(target) match
    std::shared_ptr<LifeToken> targetToken;
    Transform* transform = nullptr;  // valid while targetToken lives

    glm::vec4 from{0.0f};
    glm::vec4 to{0.0f};
    glm::quat startRotation{1.0f, 0.0f, 0.0f, 0.0f};
    float rotationDelta = 0.0f;  // degrees, the shortest way to the target angle

    // Path: the corner points (the first is where the move started); shake: offsets from the start.
    std::vector<glm::vec3> points;
    std::vector<float> distances;  // path: distance from the start to each point
    glm::vec3 shakeStrength{0.0f};
    int vibrato = 10;
    float randomness = 90.0f;
    bool fadeOut = true;

    std::shared_ptr<const Curve> curve;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;
    std::function<void()> onKill;
    bool killFired = false;
    std::function<float()> getFloat;
    std::function<void(float)> setFloat;
    std::function<glm::vec4()> getVector;
    std::function<void(const glm::vec4&)> setVector;
    std::string id;

    bool TargetAlive() const { return !hasTarget || (targetToken && targetToken->alive); }
    bool Infinite() const { return loops < 0; }
    int LoopCount() const { return loops == 0 ? 1 : loops; }
};

namespace tween_detail {
// Advances by `dt` seconds: runs the delay, takes the start values, applies, fires the callbacks.
void Step(TweenCore& c, float dt);
// Jumps to the end, fires on-complete when it has not fired yet, and leaves the list.
void Finish(TweenCore& c);
// Back to the start values (the delay runs again); paused or playing as asked.
void Rewind(TweenCore& c, bool play);
// Runs a callback, logging an exception instead of passing it on; false when it threw.
bool Guarded(TweenCore& c, const char* what, const std::function<void()>& fn);
}  // namespace tween_detail

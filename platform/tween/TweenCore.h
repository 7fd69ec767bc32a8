// The state of one tween, shared by the manager's list and every handle to it, and the steps that
// advance it. Game code uses Tween handles and the Tweens operations, not this.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/scene/Ref.h"
#include "platform/tween/Ease.h"

class Curve;
class Transform;

enum class LoopType : uint8_t { Restart, Yoyo };
SLOTFIT_ENUM(LoopType, Restart, Yoyo);

// What a tween changes, one record per kind; the start values are taken when the first delay ends.
namespace tween_motion {

// Nothing but time: its completion is the point (delayed calls).
struct Call {};

// World or local position towards `to`, on the axes of `axisMask` (x = 1, y = 2, z = 4).
struct Move {
    bool local = false;
    uint8_t axisMask = 0x7;
    glm::vec3 from{0.0f};
    glm::vec3 to{0.0f};
};

// World or local position along straight segments.
struct Path {
    bool local = false;
    std::vector<glm::vec3> points;  // the corners; the first is where the move started
    std::vector<float> distances;   // from the start to each point
};

// World or local rotation about z to `degrees`, the shortest way.
struct Rotate {
    bool local = false;
    float degrees = 0.0f;
    glm::quat start{1.0f, 0.0f, 0.0f, 0.0f};
    float delta = 0.0f;  // degrees, the shortest way to the target angle
};

// Local scale.
struct Scale {
    glm::vec3 from{0.0f};
    glm::vec3 to{0.0f};
};

// Local position around where it started.
struct Shake {
    glm::vec3 strength{0.0f};
    int vibrato = 10;
    float randomness = 90.0f;
    bool fadeOut = true;
    glm::vec3 from{0.0f};
    std::vector<glm::vec3> offsets;  // from the start, one per shake; the last is zero
};

// A value through a setter (alphas, fill amounts, volumes...); with a getter, it starts from it.
struct Float {
    float from = 0.0f;
    float to = 0.0f;
    std::function<float()> get;
    std::function<void(float)> set;
};

// A colour (or any four values) through a setter; with a getter, it starts from it.
struct Vector4 {
    glm::vec4 from{0.0f};
    glm::vec4 to{0.0f};
    std::function<glm::vec4()> get;
    std::function<void(const glm::vec4&)> set;
};

}  // namespace tween_motion

using TweenMotion =
    std::variant<tween_motion::Call, tween_motion::Move, tween_motion::Path, tween_motion::Rotate,
                 tween_motion::Scale, tween_motion::Shake, tween_motion::Float, tween_motion::Vector4>;

struct TweenCore {
    uint64_t serial = 0;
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
    bool killFired = false;
    bool hasTarget = false;
    int loops = 1;  // -1: forever
    long createdFrame = 0;
    long visitedFrame = -1;
    float duration = 0.0f;
    float delay = 0.0f;
    double delayElapsed = 0.0;
    double elapsed = 0.0;  // since the delay ended, over all loops

    const Object* target = nullptr;  // what Kill(target) and IsTweening(target) match
    std::shared_ptr<LifeToken> targetToken;
    Transform* transform = nullptr;  // the moved transform; valid while targetToken lives

    TweenMotion motion;
    std::shared_ptr<const Curve> curve;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;
    std::function<void()> onKill;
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

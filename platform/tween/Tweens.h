// The tween module (platform/tween): eases, curves, tweens of transforms and values, delayed calls,
// the per-frame TweenManager and the content-made TweenAnimation.
//
// Tweens is the static face game code calls; it finds the current engine's TweenManager and adds one
// when there is none. Every operation returns a Tween handle whose options chain (see Tween.h).
// Default ease OutQuad. A tween of duration 0 (and no delay) completes, on-complete included, in the
// frame it was made, before drawing (TweenManager.h says how). Tweens of a transform hold their object
// through its life token: they run on while the object is inactive and are dropped silently (no on-complete)
// when it is destroyed; they are found by Kill/IsTweening with the owning SceneObject (or the transform
// itself).
//
// Alpha, colour and fill amount have no tweens of their own here: sprites, images, texts, canvas groups
// and skeletons belong to other modules, which add thin helpers (a fade of a sprite renderer) on top of
// To(target, getter, setter, ...) with the renderer or its object as the target.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/tween/Tween.h"

class Transform;
class TweenManager;

class Tweens {
  public:
    // World position; MoveX and MoveY change one axis only.
    static Tween Move(Transform& t, const glm::vec3& to, float duration);
    static Tween MoveX(Transform& t, float to, float duration);
    static Tween MoveY(Transform& t, float to, float duration);
    static Tween MoveLocal(Transform& t, const glm::vec3& to, float duration);
    static Tween MoveLocalX(Transform& t, float to, float duration);
    static Tween MoveLocalY(Transform& t, float to, float duration);
    // From where it is through every point along straight segments, at one speed over the whole length.
    static Tween MovePath(Transform& t, std::vector<glm::vec3> points, float duration, bool local = false);
    // To `degrees` about z, the shortest way (at most half a turn); world or local rotation.
    static Tween RotateZ(Transform& t, float degrees, float duration);
    static Tween RotateLocalZ(Transform& t, float degrees, float duration);
    // Local scale.
    static Tween Scale(Transform& t, const glm::vec3& to, float duration);
    static Tween Scale(Transform& t, float to, float duration);
    // Shakes the local position: `vibrato` shakes a second of up to `strength` per axis, each turning
    // about half a turn from the last, give or take `randomness` degrees (0 to 180), fading towards the
    // end when asked. Ends exactly where it started. Linear by default. Uses Random.
    static Tween ShakePosition(Transform& t, float duration, const glm::vec3& strength, int vibrato = 10,
                               float randomness = 90.0f, bool fadeOut = true);
    // A value from `from` to `to` through `setter`; with a target it dies with that object.
    static Tween Float(float from, float to, float duration, std::function<void(float)> setter,
                       const Object* target = nullptr);
    // A value of `target` (alpha, fill amount...) from what `getter` reads when the tween starts.
    static Tween To(const Object* target, std::function<float()> getter, std::function<void(float)> setter,
                    float to, float duration);
    // The same for colours.
    static Tween To(const Object* target, std::function<glm::vec4()> getter,
                    std::function<void(const glm::vec4&)> setter, const glm::vec4& to, float duration);
    // Calls `fn` after `seconds` of game time (of real time when unscaled); the call is the tween's
    // on-complete. A scaled call waits while timeScale is 0.
    static Tween DelayedCall(float seconds, std::function<void()> fn, bool unscaled = false);

    // Kill every tween of `target` (a SceneObject for transform tweens, or the object a value tween
    // names); with `complete` they jump to their ends and run on-complete. Each returns the count.
    static int Kill(const Object* target, bool complete = false);
    static int Kill(const Transform& t, bool complete = false);
    static int KillById(std::string_view id, bool complete = false);
    static int KillAll(bool complete = false);
    static bool IsTweening(const Object* target);
    static bool IsTweening(const Transform& t);

    // The current engine's manager, added when absent; none (and an error) without an engine.
    static TweenManager* Manager();
};

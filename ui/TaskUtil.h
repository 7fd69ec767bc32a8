// Timed callbacks and small numeric helpers used by every screen.
#pragma once

#include "core/Callback.h"
#include "platform/scene/Routine.h"
#include "platform/tween/Tween.h"

class Component;
class Image;
class RectTransform;
class SkeletonAnimation;

class TaskUtil {
  public:
    // Calls `callback` (when not empty) after `delayTime` seconds of game time; it waits while the
    // time scale is 0. The handle can kill it.
    static Tween Delay(float delayTime, Callback<> callback);

    // Rounds to `digits` decimals, exact halves to the even neighbour (2.5 -> 2, 0.125 -> 0.12), in
    // single precision.
    static float Round(float value, int digits);

    // Native size, then scaled so the longer side is `max`, keeping the aspect ratio.
    static void ResizeImage(Image* image, float max);
    // `max` over the larger of the rectangle's width and height.
    static float CaculateRatioImageContent(const RectTransform* rt, float max);

    // Fades a skeleton's alpha in or out over `duration` seconds in a routine run by `mon`, then calls
    // `action`. Fading in a skeleton that is already fully opaque ends at once and calls nothing.
    static RoutineHandle FadeSkeletonAnimation(Component* mon, SkeletonAnimation* skeleton, float duration,
                                               bool fadeIn, Callback<> action);
};

// Fades everything visible in an object tree: sprites, world skeletons, UI images and lines. Only the
// alpha channel moves; colours stay.
#pragma once

#include "core/Callback.h"

class SceneObject;
class SkeletonAnimation;

class FadeUtility {
  public:
    // Sets every visible part of `obj` and its active descendants to `startValue`, tweens it to
    // `endValue` over `duration` (default ease), and calls `OnComplete` one frame after the end.
    // Sprite renderers and images without a sprite, and skeletons without rig data, are left alone.
    static void Fade(SceneObject* obj, float startValue, float endValue, float duration,
                     Callback<> OnComplete);
    // Keeps the skeleton's colour and replaces its alpha.
    static void SetSkeletonAlpha(SkeletonAnimation* skeletonAnimation, float alpha);
};

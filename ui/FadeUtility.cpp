/*
 * Collects four kinds of component under an object, gives each its starting alpha at once and
 * starts a separate tween for each. The tweens hold a Ref to their target, so a part destroyed
 * halfway through is skipped rather than written to. Completion is not tied to any tween: it comes
 * from one delay a little longer than the fade.
 */
#include "ui/FadeUtility.h"

#include "platform/log/Log.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/time/Time.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "ui/TaskUtil.h"

namespace {

// Tweens the alpha of anything with a `color` field whose alpha is the part that fades.
template <typename T>
void FadeColor(T* target, float startValue, float endValue, float duration) {
    // Set before the tween is made, since Tweens::To is given only the end value and takes its
    // start from the getter.
    target->color.a = startValue;
    Ref<T> ref(target);
    Tweens::To(
        target, [ref] { return ref ? ref->color.a : 0.0f; },
        [ref](float a) {
            if (ref) ref->color.a = a;
        },
        endValue, duration);
}

}  // namespace

void FadeUtility::Fade(SceneObject* obj, float startValue, float endValue, float duration,
                       Callback<> OnComplete) {
    // A missing object is only logged. The delay at the end still runs, so OnComplete comes after
    // the same time and a caller waiting for it can go on.
    if (!obj) {
        Log::Warning("FadeUtility.Fade: no object");
    } else {
        for (SpriteRenderer* s : obj->GetComponentsInChildren<SpriteRenderer>())
            if (s->sprite) FadeColor(s, startValue, endValue, duration);

        for (SkeletonAnimation* s : obj->GetComponentsInChildren<SkeletonAnimation>()) {
            if (!s->Skeleton()) continue;
            // The tween is given its start value directly, and this call makes the alpha right
            // before its first step.
            SetSkeletonAlpha(s, startValue);
            Ref<SkeletonAnimation> ref(s);
            Tweens::Float(
                startValue, endValue, duration,
                [ref](float a) {
                    if (ref) SetSkeletonAlpha(ref.Get(), a);
                },
                s);
        }

        for (Image* image : obj->GetComponentsInChildren<Image>())
            if (image->sprite) FadeColor(image, startValue, endValue, duration);

        for (LineRenderer* line : obj->GetComponentsInChildren<LineRenderer>()) {
            // Both ends get the same alpha, so a line whose ends differed in alpha becomes even
            // along its length.
            line->startColor.a = startValue;
            line->endColor.a = startValue;
            Ref<LineRenderer> ref(line);
            Tweens::Float(
                startValue, endValue, duration,
                [ref](float a) {
                    if (!ref) return;
                    ref->startColor.a = a;
                    ref->endColor.a = a;
                },
                line);
        }
    }
    // One frame past the tweens, so their last step has been applied.
    TaskUtil::Delay(duration + Time::deltaTime, std::move(OnComplete));
}

void FadeUtility::SetSkeletonAlpha(SkeletonAnimation* skeletonAnimation, float alpha) {
    if (!skeletonAnimation) return;
    if (Skeleton* s = skeletonAnimation->Skeleton()) s->color.a = alpha;
}

/*
 * Provides delayed callbacks, decimal rounding, image fitting and skeleton fades as static
 * helpers. ResizeImage takes its scale from CaculateRatioImageContent, and FadeSkeletonAnimation
 * starts a coroutine on the host component that writes the alpha once a frame through SetAlpha. A
 * missing image or host is logged and ends the call.
 */
#include "ui/TaskUtil.h"

#include <algorithm>
#include <cmath>

#include "platform/log/Log.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/time/Time.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/FadeUtility.h"

Tween TaskUtil::Delay(float delayTime, Callback<> callback) {
    return Tweens::DelayedCall(delayTime, [callback = std::move(callback)] {
        if (callback) callback();
    });
}

float TaskUtil::Round(float value, int digits) {
    // For digits 2 the scale is 100: 0.5625 becomes 56.25, then 56, then 0.56.
    const float scale = std::pow(10.0f, float(digits));
    // nearbyint follows the default rounding mode: to nearest, ties to even.
    return std::nearbyint(value * scale) / scale;
}

float TaskUtil::CaculateRatioImageContent(const RectTransform* rt, float max) {
    if (!rt) {
        Log::Warning("TaskUtil.CaculateRatioImageContent: no rectangle");
        return 1.0f;
    }
    const glm::vec2 size = rt->Size();
    const float longer = std::max(size.x, size.y);
    if (longer <= 0.0f) return 1.0f;  // nothing to scale
    return max / longer;
}

void TaskUtil::ResizeImage(Image* image, float max) {
    if (!image) {
        Log::Warning("TaskUtil.ResizeImage: no image");
        return;
    }
    image->SetNativeSize();
    RectTransform* rt = image->rectTransform();
    if (!rt) return;
    const float ratio = CaculateRatioImageContent(rt, max);
    // Read once before either side changes, so both use the same ratio: 400 by 200 with max 100
    // gives 0.25, hence 100 by 50.
    const glm::vec2 size = rt->Size();
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, size.x * ratio);
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, size.y * ratio);
}

namespace {

float AlphaOf(const Ref<SkeletonAnimation>& s) {
    if (SkeletonAnimation* a = s.Get())
        if (Skeleton* k = a->Skeleton()) return k->color.a;
    // A missing skeleton counts as transparent, so a fade-in does not take its early exit and
    // still reaches the action.
    return 0.0f;
}

void SetAlpha(const Ref<SkeletonAnimation>& s, float alpha) {
    if (SkeletonAnimation* a = s.Get()) FadeUtility::SetSkeletonAlpha(a, alpha);
}

Routine FadeSkeletonRoutine(Ref<SkeletonAnimation> skeleton, float duration, bool fadeIn, Callback<> action) {
    if (fadeIn) {
        if (AlphaOf(skeleton) == 1.0f) co_return;
        float count = 0.0f;
        while (count < duration) {
            SetAlpha(skeleton, count / duration);
            co_await NextFrame();
            count += Time::deltaTime;
        }
        SetAlpha(skeleton, 1.0f);
    } else {
        // Starts opaque whatever alpha the skeleton has; with a zero duration it stays so for one
        // frame and then drops to 0.
        float a = 1.0f;
        while (a > 0.0f) {
            SetAlpha(skeleton, a);
            co_await NextFrame();
            a = duration > 0.0f ? a - Time::deltaTime / duration : 0.0f;
        }
        SetAlpha(skeleton, 0.0f);
    }
    if (action) action();
}

}  // namespace

RoutineHandle TaskUtil::FadeSkeletonAnimation(Component* mon, SkeletonAnimation* skeleton, float duration,
                                              bool fadeIn, Callback<> action) {
    if (!mon) {
        // The action is dropped along with the fade, and the returned handle is empty.
        Log::Warning("TaskUtil.FadeSkeletonAnimation: no host to run the fade");
        return {};
    }
    return mon->StartRoutine(
        FadeSkeletonRoutine(Ref<SkeletonAnimation>(skeleton), duration, fadeIn, std::move(action)));
}

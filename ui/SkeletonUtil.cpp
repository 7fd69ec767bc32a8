/*
 * Looks up an animation's duration by name, checking each step from the host to the animation so
 * that a gap ends in a log entry instead of a null access.
 */
#include "ui/SkeletonUtil.h"

#include "platform/log/Log.h"
#include "platform/skeleton/Animation.h"
#include "platform/skeleton/SkeletonHost.h"

float SkeletonUtil::GetAnimationLength(SkeletonHost* skeletonAnimation, const std::string& animationName) {
    if (!skeletonAnimation) {
        Log::Error("SkeletonAnimation is null.");
        return 0.0f;
    }
    const ::AnimationState* state = skeletonAnimation->AnimationState();
    if (!state || !skeletonAnimation->Data()) {
        Log::Error("AnimationState not properly set.");
        return 0.0f;
    }
    const Animation* animation = state->Data().FindAnimation(animationName);
    if (!animation) {
        Log::Error("Animation '" + animationName + "' not found.");
        return 0.0f;
    }
    // An animation can itself have a duration of 0, so the result alone does not tell a failed
    // lookup from a found one; the log does.
    return animation->duration;
}

/*
 * Looks up the skeleton's animation state at each call, so a skeleton that is missing costs only a
 * warning.
 */
#include "game/behaviours/ChangeAnim.h"

#include "platform/log/Log.h"
#include "platform/skeleton/SkeletonAnimation.h"

void ChangeAnim::Change() const {
    SkeletonAnimation* anim = animToChange.Get();
    ::AnimationState* state = anim ? anim->AnimationState() : nullptr;
    if (!state) {
        Log::Warningf("ChangeAnim: no skeleton to play \"{}\" on", animName);
        return;
    }
    state->SetAnimation(0, animName, loop);
}

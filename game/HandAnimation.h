// Track-0 animation calls shared by the two hint hands (UI and scene skeletons).
#pragma once

#include <string>

#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/SkeletonHost.h"

namespace hand_animation {

inline bool IsPlaying(SkeletonHost* host, const std::string& name) {
    if (!host) return false;
    AnimationState* state = host->AnimationState();
    if (!state) return false;
    auto entry = state->GetCurrent(0);
    return entry && entry->AnimationName() == name;
}

inline void Set(SkeletonHost* host, const std::string& name, bool loop) {
    if (!host) return;
    if (AnimationState* state = host->AnimationState()) state->SetAnimation(0, name, loop);
}

// The drag loops from its own start, whatever was playing before.
inline void SetLoopingFromStart(SkeletonHost* host, const std::string& name) {
    if (!host) return;
    AnimationState* state = host->AnimationState();
    if (!state) return;
    if (auto entry = state->SetAnimation(0, name, true)) {
        entry->loop = true;
        entry->time = 0.0f;
    }
}

}  // namespace hand_animation

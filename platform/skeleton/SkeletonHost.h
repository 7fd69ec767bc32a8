// What the world and UI skeleton components share: the editor fields naming a rig, its skin and first
// animation, and the live skeleton and animation state built from them. Without rig data (the asset
// failed to load or none was named) there is no skeleton and no state: the accessors give none.
//
//   if (auto* state = anim->AnimationState()) state->SetAnimation(0, "idle", true);
//   if (anim->skeleton) anim->skeleton->color.a = 0.5f;
#pragma once

#include <memory>
#include <string>

#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/Skeleton.h"
#include "platform/skeleton/SkeletonData.h"

class SkeletonHost {
  public:
    virtual ~SkeletonHost();

    std::shared_ptr<SkeletonData> skeletonDataAsset;  // content: the rig's asset path
    std::string initialSkinName;                      // empty: the "default" skin
    std::string animationName;                        // played on track 0 from the start; empty: none
    bool loop = false;
    float timeScale = 1.0f;

    // The live skeleton (read it, do not assign it); none until built or without rig data.
    ::Skeleton* skeleton = nullptr;

    // Both build the skeleton on first use; none without rig data.
    ::Skeleton* Skeleton();
    ::AnimationState* AnimationState();
    const SkeletonData* Data() const { return skeletonDataAsset.get(); }

    // Builds the skeleton and state from the fields: the initial skin, then animationName on track 0.
    // Does nothing when already built, unless `overwrite`.
    void Initialize(bool overwrite = false);
    // Writes the animated pose into the skeleton when the state changed since the last time.
    void UpdatePose();

    template <typename B>
    static void DescribeSkeleton(B& t) {
        t.Field("skeletonDataAsset", &SkeletonHost::skeletonDataAsset)
            .Field("initialSkinName", &SkeletonHost::initialSkinName)
            .Field("animationName", &SkeletonHost::animationName)
            .Field("loop", &SkeletonHost::loop)
            .Field("timeScale", &SkeletonHost::timeScale);
    }

  protected:
    // Advances the animation by `seconds` of game time (times timeScale).
    void AdvanceAnimation(float seconds);

  private:
    std::unique_ptr<::Skeleton> skeleton_;
    std::unique_ptr<::AnimationState> state_;
    bool initialized_ = false;
    bool posed_ = false;
    unsigned long posedRevision_ = 0;
};

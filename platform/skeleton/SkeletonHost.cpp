/*
 * Builds the skeleton and its animation state on first use and keeps the pose in step with the
 * state's revision. Accessors and AdvanceAnimation go through Initialize, while UpdatePose does
 * nothing until a state exists.
 */
#include "platform/skeleton/SkeletonHost.h"

SkeletonHost::~SkeletonHost() = default;

::Skeleton* SkeletonHost::Skeleton() {
    Initialize();
    return skeleton_.get();
}

::AnimationState* SkeletonHost::AnimationState() {
    Initialize();
    return state_.get();
}

void SkeletonHost::Initialize(bool overwrite) {
    if (initialized_ && !overwrite) return;
    // Set before the asset test, so a missing rig is not tried again on each access, only with
    // `overwrite`.
    initialized_ = true;
    posed_ = false;
    state_.reset();
    skeleton_.reset();
    skeleton = nullptr;
    // The field loader has already said why an asset is missing.
    if (!skeletonDataAsset) return;
    skeleton_ = std::make_unique<::Skeleton>(skeletonDataAsset);
    state_ = std::make_unique<::AnimationState>(skeletonDataAsset);
    skeleton = skeleton_.get();
    if (!initialSkinName.empty()) skeleton_->SetSkin(initialSkinName);
    if (!animationName.empty()) state_->SetAnimation(0, animationName, loop);
    UpdatePose();
}

void SkeletonHost::UpdatePose() {
    if (!state_) return;
    // posed_ forces the first Apply after a rebuild, even if the new state's revision equals the
    // stored one.
    if (posed_ && posedRevision_ == state_->Revision()) return;
    state_->Apply(*skeleton_);
    posed_ = true;
    posedRevision_ = state_->Revision();
}

void SkeletonHost::AdvanceAnimation(float seconds) {
    Initialize();
    if (state_) state_->Update(seconds * timeScale);
}

/*
 * Connects a skeleton to a scene object: game time advances its animation in Update, LateUpdate
 * writes the pose, and Draw maps it through the object's transform and the camera to pixels.
 * SkeletonToWorld supplies the mapping shared by drawing and bounds. A fade accessor registered at
 * start-up exposes the skeleton's alpha by component name.
 */
#include "platform/skeleton/SkeletonAnimation.h"

#include "platform/content/TypeRegistry.h"
#include "platform/render/DrawContext.h"
#include "platform/scene/SceneObject.h"
#include "platform/skeleton/SkeletonDrawing.h"
#include "platform/time/Time.h"
#include "platform/tween/AlphaAccess.h"

SLOTFIT_COMPONENT(SkeletonAnimation);

namespace {

// Content fades reach a skeleton's colour alpha.
[[maybe_unused]] const bool animationAlphaRegistered = [] {
    AlphaAccess::Register("SkeletonAnimation", [](SceneObject& o) -> std::optional<AlphaAccessor> {
        auto* anim = o.GetComponent<SkeletonAnimation>();
        if (!anim || !anim->Skeleton()) return std::nullopt;
        Ref<SkeletonAnimation> ref(anim);
        // Both closures check the component and skeleton again at each call, so once either is
        // gone reading gives 0 and writing does nothing.
        return AlphaAccessor{[ref] { return ref && ref->skeleton ? ref->skeleton->color.a : 0.0f; },
                             [ref](float a) {
                                 if (ref && ref->skeleton) ref->skeleton->color.a = a;
                             }};
    });
    return true;
}();

}  // namespace

void SkeletonAnimation::Describe(TypeBuilder<SkeletonAnimation>& t) {
    DescribeSkeleton(t);
    DescribeBase(t);
}

void SkeletonAnimation::Awake() {
    Initialize();
}

void SkeletonAnimation::Update() {
    AdvanceAnimation(Time::deltaTime);
}

void SkeletonAnimation::LateUpdate() {
    UpdatePose();
}

glm::mat3 SkeletonAnimation::SkeletonToWorld() const {
    const glm::mat4 m = transform().LocalToWorldMatrix();
    // At 100 pixels per unit, a skeleton length of 50 becomes 0.5 local units; 100 is also used
    // while there is no rig.
    const float unit = 1.0f / (Data() ? Data()->pixelsPerUnit : 100.0f);
    // The x-y part of the object's matrix, after skeleton units to local units.
    const glm::mat3 world(glm::vec3(m[0][0], m[0][1], 0.0f), glm::vec3(m[1][0], m[1][1], 0.0f),
                          glm::vec3(m[3][0], m[3][1], 1.0f));
    return world * glm::mat3(glm::vec3(unit, 0, 0), glm::vec3(0, unit, 0), glm::vec3(0, 0, 1));
}

void SkeletonAnimation::Draw(DrawContext& ctx) {
    ::Skeleton* s = Skeleton();
    if (!s) return;
    UpdatePose();
    // AffineFrom samples the camera mapping at three points, so that mapping has to be affine. The
    // product below applies right to left: skeleton to world, then world to pixels.
    const glm::mat3 worldToPixel = AffineFrom([&ctx](const glm::vec2& w) { return ctx.WorldToPixel(w); });
    DrawSkeleton(ctx, *s, worldToPixel * SkeletonToWorld(), glm::vec4(1.0f));
}

Bounds2D SkeletonAnimation::Bounds() const {
    if (!skeleton) return {};
    glm::vec2 lo, hi;
    if (!skeleton->Bounds(lo, hi)) return {};
    const glm::mat3 m = SkeletonToWorld();
    Bounds2D b;
    // Four corners are needed because rotation can make a different one outermost; a 2 by 2 box
    // turned 45 degrees becomes about 2.83 wide.
    const glm::vec2 corners[4] = {{lo.x, lo.y}, {lo.x, hi.y}, {hi.x, hi.y}, {hi.x, lo.y}};
    for (int i = 0; i < 4; ++i) {
        const glm::vec2 p = glm::vec2(m * glm::vec3(corners[i], 1.0f));
        b.min = i == 0 ? p : glm::min(b.min, p);
        b.max = i == 0 ? p : glm::max(b.max, p);
    }
    return b;
}

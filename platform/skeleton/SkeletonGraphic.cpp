/*
 * Moves the animation clock in Update, writes the pose in LateUpdate, and in DrawUI chains object,
 * canvas and pixel transforms into one 2D matrix for DrawSkeleton.
 */
#include "platform/skeleton/SkeletonGraphic.h"

#include "platform/content/TypeRegistry.h"
#include "platform/render/DrawContext.h"
#include "platform/scene/SceneObject.h"
#include "platform/skeleton/SkeletonDrawing.h"
#include "platform/time/Time.h"
#include "platform/tween/AlphaAccess.h"

SLOTFIT_COMPONENT(SkeletonGraphic);

namespace {

[[maybe_unused]] const bool graphicAlphaRegistered = [] {
    AlphaAccess::Register("SkeletonGraphic", [](SceneObject& o) -> std::optional<AlphaAccessor> {
        auto* g = o.GetComponent<SkeletonGraphic>();
        // Skeleton() builds the rig on demand, so this also works before Awake; without rig data
        // there is no accessor.
        if (!g || !g->Skeleton()) return std::nullopt;
        Ref<SkeletonGraphic> ref(g);
        // Both closures look the skeleton up on each call, since Initialize(true) can replace or
        // drop it in between.
        return AlphaAccessor{[ref] { return ref && ref->skeleton ? ref->skeleton->color.a : 0.0f; },
                             [ref](float a) {
                                 if (ref && ref->skeleton) ref->skeleton->color.a = a;
                             }};
    });
    return true;
}();

}  // namespace

void SkeletonGraphic::Describe(TypeBuilder<SkeletonGraphic>& t) {
    DescribeSkeleton(t);
    DescribeBase(t);
}

void SkeletonGraphic::Awake() {
    Graphic::Awake();
    Initialize();
}

void SkeletonGraphic::Update() {
    AdvanceAnimation(Time::deltaTime);
}

void SkeletonGraphic::LateUpdate() {
    UpdatePose();
}

void SkeletonGraphic::DrawUI(DrawContext& ctx, float groupAlpha) {
    ::Skeleton* s = Skeleton();
    if (!s) return;
    // Returns at once when the state's revision has not moved since LateUpdate.
    UpdatePose();
    // The object's transform is in canvas space (its local origin is the pivot).
    const glm::mat4 m = transform().LocalToWorldMatrix();
    // Leaves out z: the x and y axes stay, and the fourth column, the translation, becomes the
    // third.
    const glm::mat3 toCanvas(glm::vec3(m[0][0], m[0][1], 0.0f), glm::vec3(m[1][0], m[1][1], 0.0f),
                             glm::vec3(m[3][0], m[3][1], 1.0f));
    const glm::mat3 canvasToPixel = AffineFrom([&ctx](const glm::vec2& c) { return ctx.CanvasToPixel(c); });
    DrawSkeleton(ctx, *s, canvasToPixel * toCanvas, DrawColor(groupAlpha));
}

// A skeleton in the UI: drawn in the canvas pass at its place in the hierarchy, its origin at the
// rectangle's pivot, one skeleton unit per canvas unit, tinted by the graphic's colour and the canvas
// groups above. Not a ray-cast target unless content says so (a hand over the board catches nothing).
// Animation and pose follow the same rules as SkeletonAnimation.
#pragma once

#include "platform/skeleton/SkeletonHost.h"
#include "platform/ui/Graphic.h"

template <typename T>
class TypeBuilder;

class SkeletonGraphic : public Graphic, public SkeletonHost {
  public:
    SkeletonGraphic() { raycastTarget = false; }
    static void Describe(TypeBuilder<SkeletonGraphic>& t);

    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void DrawUI(DrawContext& ctx, float groupAlpha) override;
};

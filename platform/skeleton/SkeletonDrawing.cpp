#include "platform/skeleton/SkeletonDrawing.h"

#include <algorithm>

#include "platform/render/DrawContext.h"
#include "platform/render/Sprite.h"
#include "platform/skeleton/Skeleton.h"

glm::mat3 AffineFrom(const std::function<glm::vec2(const glm::vec2&)>& toPixel) {
    const glm::vec2 o = toPixel({0.0f, 0.0f});
    const glm::vec2 x = toPixel({1.0f, 0.0f}) - o;
    const glm::vec2 y = toPixel({0.0f, 1.0f}) - o;
    return glm::mat3(glm::vec3(x, 0.0f), glm::vec3(y, 0.0f), glm::vec3(o, 1.0f));
}

int DrawSkeleton(DrawContext& ctx, const Skeleton& skeleton, const glm::mat3& toPixel,
                 const glm::vec4& tint) {
    const glm::vec4 base = skeleton.color * tint;
    if (base.a <= 0.0f || ctx.ClippedAway()) return 0;
    const std::vector<Slot>& slots = skeleton.Slots();
    int drawn = 0;
    for (int index : skeleton.Data().DrawOrder()) {
        const Slot& slot = slots[size_t(index)];
        const AttachmentData* a = skeleton.AttachmentOf(slot);
        if (!a || !a->sprite) continue;
        const glm::vec4 color = base * slot.color * a->color;
        if (color.a <= 0.0f) continue;
        glm::vec2 local[4];
        if (!skeleton.AttachmentCorners(slot, local)) continue;
        glm::vec2 px[4];
        for (int i = 0; i < 4; ++i) px[i] = glm::vec2(toPixel * glm::vec3(local[i], 1.0f));
        const glm::vec2 lo = glm::min(glm::min(px[0], px[1]), glm::min(px[2], px[3]));
        const glm::vec2 hi = glm::max(glm::max(px[0], px[1]), glm::max(px[2], px[3]));
        if (!ctx.Visible(lo, hi)) continue;
        // Rasterise at the drawn size, so pictures stay sharp when the rig is scaled up.
        const float longSide = std::max(glm::length(px[1] - px[0]), glm::length(px[3] - px[0]));
        const Raster raster = a->sprite->Pixels(longSide);
        if (!raster.surface) continue;
        // Corners run bottom-left, top-left, top-right, bottom-right; uv (0, 0) is the picture's top-left.
        const QuadCorner corners[4] = {
            {px[0], {0.0f, 1.0f}}, {px[1], {0.0f, 0.0f}}, {px[2], {1.0f, 0.0f}}, {px[3], {1.0f, 1.0f}}};
        // By the raster: a software target turns it itself instead of through SDL's triangles.
        ctx.DrawQuad(raster, corners, color);
        ++drawn;
    }
    return drawn;
}

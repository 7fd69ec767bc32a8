/*
 * Draws a sprite as one textured quad and reports the box it covers in the world. Draw and Bounds
 * share LocalSize and LocalCorners and apply the same matrix, so the two agree on where the
 * picture lies. Draw goes on to pixels, and asks the sprite for a raster only once the quad is
 * known to be visible.
 */
#include "platform/render/SpriteRenderer.h"

#include <algorithm>

#include "platform/content/TypeRegistry.h"
#include "platform/render/DrawContext.h"
#include "platform/scene/SceneObject.h"

void SpriteRenderer::Describe(TypeBuilder<SpriteRenderer>& t) {
    t.Field("sprite", &SpriteRenderer::sprite)
        .Field("color", &SpriteRenderer::color)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY)
        .Field("size", &SpriteRenderer::size);
    DescribeBase(t);
}
SLOTFIT_COMPONENT(SpriteRenderer);

glm::vec2 SpriteRenderer::LocalSize() const {
    // One non-zero component is enough for `size` to be used whole: {2, 0} is returned as it is,
    // and Draw skips it for its zero height.
    if (size.x != 0.0f || size.y != 0.0f) return size;
    return sprite ? sprite->WorldSize() : glm::vec2(0.0f);
}

namespace {
// Local corners around the pivot: top-left, top-right, bottom-right, bottom-left.
void LocalCorners(const glm::vec2& size, const glm::vec2& pivot, glm::vec2 out[4]) {
    // Size {2, 1} with pivot {0.5, 0.5} spans x from -1 to 1 and y from -0.5 to 0.5; the pivot
    // itself stays at the origin.
    const float x0 = -pivot.x * size.x, x1 = x0 + size.x;
    const float y0 = -pivot.y * size.y, y1 = y0 + size.y;
    out[0] = {x0, y1};
    out[1] = {x1, y1};
    out[2] = {x1, y0};
    out[3] = {x0, y0};
}
}  // namespace

void SpriteRenderer::Draw(DrawContext& ctx) {
    if (!sprite || !sprite->Valid()) return;
    const glm::vec2 s = LocalSize();
    if (s.x == 0.0f || s.y == 0.0f || color.a <= 0.0f) return;
    glm::vec2 local[4];
    LocalCorners(s, sprite->pivot, local);
    const glm::mat4 m = transform().LocalToWorldMatrix();
    QuadCorner q[4];
    // Same order as LocalCorners, with v running downwards, so the top-left corner takes {0, 0}.
    // Flips change these and not the corners, which leaves position and bounds as they were.
    static const glm::vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    glm::vec2 pmin(1e30f), pmax(-1e30f);
    for (int i = 0; i < 4; ++i) {
        const glm::vec4 w = m * glm::vec4(local[i], 0.0f, 1.0f);
        q[i].pixel = ctx.WorldToPixel(glm::vec2(w));
        glm::vec2 uv = uvs[i];
        if (flipX) uv.x = 1.0f - uv.x;
        if (flipY) uv.y = 1.0f - uv.y;
        q[i].uv = uv;
        pmin = glm::min(pmin, q[i].pixel);
        pmax = glm::max(pmax, q[i].pixel);
    }
    // Comes before Pixels, which may have to make a raster; a quad out of view costs none.
    if (!ctx.Visible(pmin, pmax)) return;
    // Lengths of the top and left edges, not of the pixel box, which would grow as the quad turns
    // and ask for a larger raster than needed.
    const float longSide =
        std::max(glm::length(q[1].pixel - q[0].pixel), glm::length(q[3].pixel - q[0].pixel));
    const Raster r = sprite->Pixels(longSide);
    ctx.DrawQuad(r, q, color);
}

Bounds2D SpriteRenderer::Bounds() const {
    if (!sprite) return {};
    const glm::vec2 s = LocalSize();
    glm::vec2 local[4];
    LocalCorners(s, sprite->pivot, local);
    const glm::mat4 m = transform().LocalToWorldMatrix();
    // Starts inside out, so the first corner replaces both ends. Transparent or invalid sprites
    // still get bounds here, unlike in Draw.
    Bounds2D b{glm::vec2(1e30f), glm::vec2(-1e30f)};
    for (const auto& l : local) {
        const glm::vec2 w(m * glm::vec4(l, 0.0f, 1.0f));
        b.min = glm::min(b.min, w);
        b.max = glm::max(b.max, w);
    }
    return b;
}

/*
 * Draws a sprite or a flat colour into its rectangle as a quad, a cropped quad or a fan of
 * triangles. DrawUI and CoversFrame share DrawnRect, the local-to-world matrix and the pixel
 * conversion, so both work from the same geometry. CoversFrame gives false for the cases it does
 * not work out, since a wrong true would let visible things behind be skipped.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <vector>

#include "platform/content/TypeRegistry.h"
#include "platform/render/DrawContext.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/RadialFill.h"

void Image::Describe(TypeBuilder<Image>& t) {
    t.Field("sprite", &Image::sprite);
    DescribeBase(t);
    t.Field("type", &Image::type)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillAmount", &Image::fillAmount)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillClockwise", &Image::fillClockwise)
        .Field("preserveAspect", &Image::preserveAspect);
    t.Method("SetNativeSize", &Image::SetNativeSize);
}
SLOTFIT_COMPONENT(Image);

// The field can also be written without this clamp, so DrawUI clamps again.
void Image::SetFillAmount(float f) {
    fillAmount = std::clamp(f, 0.0f, 1.0f);
}

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || !sprite) return;
    // Bringing the anchors together makes sizeDelta the whole size rather than an addition to a
    // stretched one.
    rt->anchorMax = rt->anchorMin;
    rt->sizeDelta = sprite->PixelSize();
}

UIRect Image::DrawnRect() const {
    const RectTransform* rt = rectTransform();
    if (!rt) return {};
    UIRect r = rt->Rect();
    if (!preserveAspect || !sprite) return r;
    const glm::vec2 n = sprite->PixelSize();
    if (n.x <= 0 || n.y <= 0 || r.width <= 0 || r.height <= 0) return r;
    // The smaller ratio keeps the whole picture inside: a 50x50 sprite in a 200x100 rectangle gets
    // k = 2, so it is drawn 100x100 with 100 spare units of width, and a pivot of 0.5 puts 50 on
    // each side.
    const float k = std::min(r.width / n.x, r.height / n.y);
    const glm::vec2 size = n * k;
    // Fitted inside and placed by the pivot, as the rectangle itself is.
    const glm::vec2 pivot = rt->pivot;
    return UIRect{r.x + (r.width - size.x) * pivot.x, r.y + (r.height - size.y) * pivot.y, size.x, size.y};
}

bool Image::CoversFrame(DrawContext& ctx, float groupAlpha) {
    // Judged on the converted 8-bit alpha that drawing uses, not on the float.
    if (DrawContext::ToColor(DrawColor(groupAlpha)).a != 255) return false;
    if (type == Type::Filled && fillAmount < 1.0f) return false;
    if (sprite && !sprite->Valid()) return false;
    const UIRect r = DrawnRect();
    if (r.width <= 0.0f || r.height <= 0.0f) return false;
    const glm::mat4 m = transform().LocalToWorldMatrix();
    // Unrotated and unflipped: drawn as a box of whole pixels.
    if (m[0][1] != 0.0f || m[1][0] != 0.0f || m[0][0] <= 0.0f || m[1][1] <= 0.0f) return false;
    const glm::vec2 tlExact = ctx.CanvasToPixel(glm::vec2(m * glm::vec4(r.x, r.y + r.height, 0, 1)));
    const glm::vec2 brExact = ctx.CanvasToPixel(glm::vec2(m * glm::vec4(r.x + r.width, r.y, 0, 1)));
    // Edges are compared as whole pixels, so a left edge at 0.3 still counts as reaching 0. Pixel
    // y grows downwards, so the top-left corner holds the smaller values.
    const glm::vec2 tl = glm::round(tlExact), br = glm::round(brExact);
    const glm::vec2 frameMin = glm::round(ctx.ScreenToPixel(glm::vec2(0.0f)));
    const glm::vec2 frameMax =
        glm::round(ctx.ScreenToPixel(glm::vec2(float(Screen::Width()), float(Screen::Height()))));
    if (tl.x > frameMin.x || tl.y > frameMin.y || br.x < frameMax.x || br.y < frameMax.y) return false;
    if (!sprite) return true;
    // The picture DrawUI would draw; made now, as it is about to be drawn anyway.
    return sprite->Pixels(std::max(brExact.x - tlExact.x, brExact.y - tlExact.y)).opaque;
}

void Image::DrawUI(DrawContext& ctx, float groupAlpha) {
    const glm::vec4 c = DrawColor(groupAlpha);
    if (c.a <= 0.0f) return;
    if (sprite && !sprite->Valid()) return;
    const UIRect r = DrawnRect();
    if (r.width <= 0.0f || r.height <= 0.0f) return;
    const bool filled = type == Type::Filled;
    const float f = filled ? std::clamp(fillAmount, 0.0f, 1.0f) : 1.0f;
    if (f <= 0.0f) return;

    const glm::mat4 m = transform().LocalToWorldMatrix();
    auto toPixel = [&](const glm::vec2& local) {
        return ctx.CanvasToPixel(glm::vec2(m * glm::vec4(local, 0.0f, 1.0f)));
    };
    // Texture v runs down while local y runs up, hence the flip. Measuring against the full r
    // rather than the filled part makes a partial fill crop the picture instead of squeezing it.
    auto uvOf = [&](const glm::vec2& local) {
        return glm::vec2((local.x - r.x) / r.width, (r.y + r.height - local.y) / r.height);
    };
    Raster raster;
    if (sprite) {
        const glm::vec2 tl = toPixel({r.x, r.y + r.height});
        // Lengths, not coordinate differences, because the image may be rotated here.
        const float longSide = std::max(glm::length(toPixel({r.x + r.width, r.y + r.height}) - tl),
                                        glm::length(toPixel({r.x, r.y}) - tl));
        raster = sprite->Pixels(longSide);
        if (!raster.surface) return;
    }

    if (filled && fillMethod == FillMethod::Radial360 && f < 1.0f) {
        const std::vector<glm::vec2> rim = RadialFillRim(r, fillOrigin, fillClockwise, f);
        const glm::vec2 centre = r.Centre();
        const SDL_Color sc = DrawContext::ToColor(c);
        auto vertex = [&](const glm::vec2& local) {
            const glm::vec2 p = toPixel(local), uv = uvOf(local);
            return SDL_Vertex{{p.x, p.y}, sc, {uv.x, uv.y}};
        };
        std::vector<SDL_Vertex> v;
        v.reserve(rim.size() * 3);
        // Each pair of neighbouring rim points makes one triangle with the centre, so 5 points
        // give 4 triangles and 12 vertices. Testing i + 1 copes with an empty rim, where size() -
        // 1 would wrap round.
        for (size_t i = 0; i + 1 < rim.size(); ++i) {
            v.push_back(vertex(centre));
            v.push_back(vertex(rim[i]));
            v.push_back(vertex(rim[i + 1]));
        }
        SDL_Texture* texture = sprite ? ctx.Texture(raster) : nullptr;
        if (sprite && !texture) return;
        ctx.DrawTriangles(texture, v);
        return;
    }

    UIRect part = r;
    if (filled && f < 1.0f) {
        if (fillMethod == FillMethod::Horizontal) {
            part.width = r.width * f;
            // A rectangle 200 wide, filled to 0.25 from the right, keeps 50 units starting at r.x
            // + 150, and uvOf then gives u from 0.75 to 1.
            if (fillOrigin == 1) part.x = r.x + r.width - part.width;
        } else {
            part.height = r.height * f;
            if (fillOrigin == 1) part.y = r.y + r.height - part.height;
        }
    }
    const glm::vec2 local[4] = {{part.x, part.y + part.height},
                                {part.x + part.width, part.y + part.height},
                                {part.x + part.width, part.y},
                                {part.x, part.y}};
    if (!sprite) {
        glm::vec2 p[4];
        for (int i = 0; i < 4; ++i) p[i] = toPixel(local[i]);
        ctx.FillQuad(p, c);
        return;
    }
    QuadCorner q[4];
    for (int i = 0; i < 4; ++i) q[i] = {toPixel(local[i]), uvOf(local[i])};
    ctx.DrawQuad(raster, q, c);
}

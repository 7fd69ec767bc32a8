#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/content/TypeRegistry.h"
#include "platform/render/DrawContext.h"
#include "platform/scene/SceneObject.h"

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

void Image::SetFillAmount(float f) {
    fillAmount = std::clamp(f, 0.0f, 1.0f);
}

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || !sprite) return;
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
    const float k = std::min(r.width / n.x, r.height / n.y);
    const glm::vec2 size = n * k;
    // Fitted inside and placed by the pivot, as the rectangle itself is.
    const glm::vec2 pivot = rt->pivot;
    return UIRect{r.x + (r.width - size.x) * pivot.x, r.y + (r.height - size.y) * pivot.y, size.x, size.y};
}

namespace {

// A point on the rectangle's edge in the direction `angle` (radians) from its centre.
glm::vec2 EdgePoint(const UIRect& r, float angle) {
    const glm::vec2 d(std::cos(angle), std::sin(angle));
    const float tx = std::fabs(d.x) > 1e-6f ? r.width * 0.5f / std::fabs(d.x) : 1e30f;
    const float ty = std::fabs(d.y) > 1e-6f ? r.height * 0.5f / std::fabs(d.y) : 1e30f;
    return r.Centre() + d * std::min(tx, ty);
}

}  // namespace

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
    auto uvOf = [&](const glm::vec2& local) {
        return glm::vec2((local.x - r.x) / r.width, (r.y + r.height - local.y) / r.height);
    };
    SDL_Texture* texture = nullptr;
    Raster raster;
    if (sprite) {
        const glm::vec2 tl = toPixel({r.x, r.y + r.height});
        const float longSide = std::max(glm::length(toPixel({r.x + r.width, r.y + r.height}) - tl),
                                        glm::length(toPixel({r.x, r.y}) - tl));
        raster = sprite->Pixels(longSide);
        texture = ctx.Texture(raster);
        if (!texture) return;
    }

    if (filled && fillMethod == FillMethod::Radial360 && f < 1.0f) {
        constexpr float kPi = 3.14159265f;
        static const float starts[4] = {-kPi / 2, 0.0f, kPi / 2, kPi};
        const float a0 = starts[std::clamp(fillOrigin, 0, 3)];
        const float sign = fillClockwise ? -1.0f : 1.0f;
        const float sweep = f * 2.0f * kPi;
        const glm::vec2 centre = r.Centre();
        std::vector<std::pair<float, glm::vec2>> edge;
        edge.push_back({0.0f, EdgePoint(r, a0)});
        const glm::vec2 corners[4] = {
            {r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}};
        for (const glm::vec2& k : corners) {
            float s = (std::atan2(k.y - centre.y, k.x - centre.x) - a0) * sign;
            s = std::fmod(s, 2.0f * kPi);
            if (s < 0) s += 2.0f * kPi;
            if (s > 1e-5f && s < sweep) edge.push_back({s, k});
        }
        std::sort(edge.begin(), edge.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        edge.push_back({sweep, EdgePoint(r, a0 + sign * sweep)});
        const SDL_Color sc = DrawContext::ToColor(c);
        auto vertex = [&](const glm::vec2& local) {
            const glm::vec2 p = toPixel(local), uv = uvOf(local);
            return SDL_Vertex{{p.x, p.y}, sc, {uv.x, uv.y}};
        };
        std::vector<SDL_Vertex> v;
        v.reserve(edge.size() * 3);
        for (size_t i = 0; i + 1 < edge.size(); ++i) {
            v.push_back(vertex(centre));
            v.push_back(vertex(edge[i].second));
            v.push_back(vertex(edge[i + 1].second));
        }
        ctx.DrawTriangles(texture, v);
        return;
    }

    UIRect part = r;
    if (filled && f < 1.0f) {
        if (fillMethod == FillMethod::Horizontal) {
            part.width = r.width * f;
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
    if (!texture) {
        glm::vec2 p[4];
        for (int i = 0; i < 4; ++i) p[i] = toPixel(local[i]);
        ctx.FillQuad(p, c);
        return;
    }
    QuadCorner q[4];
    for (int i = 0; i < 4; ++i) q[i] = {toPixel(local[i]), uvOf(local[i])};
    ctx.DrawQuad(texture, q, c, &raster);
}

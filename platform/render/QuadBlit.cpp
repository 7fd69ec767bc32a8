#include "platform/render/QuadBlit.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/render/SpanPicture.h"

namespace {

// Tinted: the picture's pixel times the tint (channel weights of 0..256), then over the target. Turned
// pictures are not drawn by SDL's blitter anywhere else, so this need not match its rounding.
struct Tint {
    uint32_t r, g, b, a;
    explicit Tint(SDL_Color c)
        : r(c.r + (c.r >> 7u)), g(c.g + (c.g >> 7u)), b(c.b + (c.b >> 7u)), a(c.a + (c.a >> 7u)) {}
};

// The tinted blend in two parts: the picture pixel's share, fixed for one pixel and tint, and the
// target's. Alpha and green go side by side in one multiply, as red and blue do: each channel's
// product stays within its 16 bits.
struct TintedSource {
    uint32_t pixel = 0;  // none yet: a clear pixel (the only kind with a zero value) is never blended
    uint32_t rb = 0, ag = 0, na = 0;
    TintedSource() = default;
    TintedSource(uint32_t s, const Tint& t) : pixel(s) {
        const uint32_t a = ((s >> 24) * t.a) >> 8;
        const uint32_t sr = (((s >> 16) & 0xff) * t.r) >> 8, sg = (((s >> 8) & 0xff) * t.g) >> 8,
                       sb = ((s & 0xff) * t.b) >> 8;
        na = 255 - a;
        rb = (((sr << 16) | sb) * a >> 8) & 0xff00ff;
        ag = ((a * 255 >> 8) << 16) | (sg * a >> 8);
    }
    uint32_t Over(uint32_t d) const {
        return (rb + (((d & 0xff00ff) * na >> 8) & 0xff00ff)) |
               ((ag + ((((d >> 8) & 0xff00ff) * na >> 8) & 0xff00ff)) << 8);
    }
};

// std::ceil for a value well within int range, without the library call it is on plain x86-64.
int Ceil(float v) {
    const int i = int(v);
    return i + (float(i) < v ? 1 : 0);
}

// Narrows [lo, hi) to the x where value0 + slope * (x - x0) lies in [0, 1); `inverse` is 1 / slope.
void Narrow(float value0, float slope, float inverse, float x0, float& lo, float& hi) {
    if (std::fabs(slope) < 1e-9f) {
        if (value0 < 0.0f || value0 >= 1.0f) hi = lo;
        return;
    }
    float a = x0 - value0 * inverse, b = x0 + (1.0f - value0) * inverse;
    if (a > b) std::swap(a, b);
    lo = std::max(lo, a);
    hi = std::min(hi, b);
}

// One row of the quad, [xa, xb) of `row`, the picture sampled by `fetch` at 16.16 coordinates.
template <typename Fetch>
void DrawRow(uint32_t* row, int xa, int xb, int64_t fu, int64_t fv, int64_t su, int64_t sv, Fetch&& fetch,
             bool plain, const Tint& weights) {
    if (plain) {
        for (int x = xa; x < xb; ++x, fu += su, fv += sv) {
            const uint32_t px = fetch(fu, fv);
            const uint32_t a = px >> 24;
            if (a == 0) continue;
            row[x] = a == 255 ? px : SpanPicture::Blend(px, row[x]);
        }
        return;
    }
    // Tinted: the picture's part of the blend depends on its pixel alone, and a piece of confetti
    // is mostly one colour, so it is worked out again only when the pixel changes.
    TintedSource from;
    for (int x = xa; x < xb; ++x, fu += su, fv += sv) {
        const uint32_t px = fetch(fu, fv);
        if ((px >> 24) == 0) continue;
        if (px != from.pixel) from = TintedSource(px, weights);
        row[x] = from.Over(row[x]);
    }
}

}  // namespace

bool QuadBlit::Draw(SDL_Surface* target, const SDL_Surface* picture, const glm::vec2 p[4],
                    const glm::vec2 uv[4], const SDL_Rect& clip, SDL_Color tint) {
    if (!target || !picture || !SpanPicture::Drawable(target) ||
        picture->format->format != SDL_PIXELFORMAT_ARGB8888 || picture->w <= 0 || picture->h <= 0)
        return false;
    const glm::vec2 e1 = p[1] - p[0], e2 = p[3] - p[0];
    // A parallelogram: the fourth corner is where the two edges from the first lead.
    const glm::vec2 off = p[0] + e1 + e2 - p[2];
    const float across = std::max(glm::length(e1), glm::length(e2));
    if (std::fabs(off.x) > 0.01f * std::max(1.0f, across) ||
        std::fabs(off.y) > 0.01f * std::max(1.0f, across))
        return false;
    const float det = e1.x * e2.y - e1.y * e2.x;
    if (std::fabs(det) < 1e-6f) return true;  // no area: nothing to draw
    glm::vec2 mn = glm::min(glm::min(p[0], p[1]), glm::min(p[2], p[3]));
    glm::vec2 mx = glm::max(glm::max(p[0], p[1]), glm::max(p[2], p[3]));
    SDL_Rect box{int(std::floor(mn.x)), int(std::floor(mn.y)), 0, 0};
    box.w = int(std::ceil(mx.x)) - box.x;
    box.h = int(std::ceil(mx.y)) - box.y;
    SDL_Rect limit = clip;
    const SDL_Rect all{0, 0, target->w, target->h};
    if (!SDL_IntersectRect(&limit, &all, &limit) || !SDL_IntersectRect(&box, &limit, &box)) return true;
    const bool plain = tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255;
    const Tint weights(tint);
    if (tint.a == 0) return true;
    // s and t: where a pixel centre falls along the two edges, 0..1 inside.
    const float inverseDet = 1.0f / det;
    const float dsdx = e2.y * inverseDet, dtdx = -e1.y * inverseDet;
    const float inverseDsdx = std::fabs(dsdx) < 1e-9f ? 0.0f : 1.0f / dsdx,
                inverseDtdx = std::fabs(dtdx) < 1e-9f ? 0.0f : 1.0f / dtdx;
    // Picture pixels per step along each edge: texture coordinates scaled by the picture's size.
    const glm::vec2 size(float(picture->w), float(picture->h));
    const glm::vec2 du = (uv[1] - uv[0]) * size, dv = (uv[3] - uv[0]) * size;
    const glm::vec2 u0 = uv[0] * size;
    const auto* src = static_cast<const uint8_t*>(picture->pixels);
    const float x0 = float(box.x) + 0.5f;
    for (int y = box.y; y < box.y + box.h; ++y) {
        const glm::vec2 d = glm::vec2(x0, float(y) + 0.5f) - p[0];
        const float s0 = (d.x * e2.y - d.y * e2.x) * inverseDet, t0 = (e1.x * d.y - e1.y * d.x) * inverseDet;
        float lo = float(box.x), hi = float(box.x + box.w);
        Narrow(s0, dsdx, inverseDsdx, x0, lo, hi);
        Narrow(t0, dtdx, inverseDtdx, x0, lo, hi);
        // Within the box, so the whole-pixel ends are ints.
        lo = std::min(lo, float(box.x + box.w));
        hi = std::max(hi, float(box.x));
        const int xa = std::max(box.x, Ceil(lo - 0.5f)), xb = std::min(box.x + box.w, Ceil(hi - 0.5f));
        if (xa >= xb) continue;
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) +
                                                size_t(y) * size_t(target->pitch));
        // Picture coordinates in 16.16 fixed point, stepped along the row.
        const float sx0 = s0 + dsdx * (float(xa) + 0.5f - x0), tx0 = t0 + dtdx * (float(xa) + 0.5f - x0);
        const glm::vec2 at0 = u0 + du * sx0 + dv * tx0, step = du * dsdx + dv * dtdx;
        int64_t fu = int64_t(at0.x * 65536.0f), fv = int64_t(at0.y * 65536.0f);
        const int64_t su = int64_t(step.x * 65536.0f), sv = int64_t(step.y * 65536.0f);
        const int maxU = picture->w - 1, maxV = picture->h - 1;
        const size_t pitch = size_t(picture->pitch);
        // The picture coordinates move linearly along the row: when both ends fall inside the picture,
        // every pixel between does, and the row is sampled without clamping.
        const int64_t lastU = fu + su * (xb - xa - 1), lastV = fv + sv * (xb - xa - 1);
        const bool inside = std::min(fu, lastU) >= 0 && std::min(fv, lastV) >= 0 &&
                            (std::max(fu, lastU) >> 16) <= maxU && (std::max(fv, lastV) >> 16) <= maxV;
        if (inside)
            DrawRow(
                row, xa, xb, fu, fv, su, sv,
                [&](int64_t u, int64_t v) {
                    return reinterpret_cast<const uint32_t*>(src + size_t(v >> 16) * pitch)[u >> 16];
                },
                plain, weights);
        else
            DrawRow(
                row, xa, xb, fu, fv, su, sv,
                [&](int64_t u, int64_t v) {
                    const int sx = std::clamp(int(u >> 16), 0, maxU), sy = std::clamp(int(v >> 16), 0, maxV);
                    return reinterpret_cast<const uint32_t*>(src + size_t(sy) * pitch)[sx];
                },
                plain, weights);
    }
    return true;
}

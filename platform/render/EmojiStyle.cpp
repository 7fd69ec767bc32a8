/*
 * Turns one glyph's pixels into a larger, flat-toned picture with an outline. Apply drives the
 * helpers: it reads the glyph into straight float colour, resamples it shrunk about the centre,
 * flattens each sample, measures every pixel's distance to the resulting shape, turns that
 * distance into outline coverage and lays the shape over it. Pictures pass between steps as
 * row-major vectors, so width and height must match the vector they travel with.
 */
#include "platform/render/EmojiStyle.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <SDL2/SDL.h>

namespace {

struct Pixel {
    float r = 0, g = 0, b = 0, a = 0;  // straight (not premultiplied) colour
};

// Rows are found through pitch, since a surface may pad them beyond w * 4 bytes. The shifts need
// ARGB8888, which Apply checks first.
std::vector<Pixel> Read(const SDL_Surface* s) {
    std::vector<Pixel> px(size_t(s->w) * size_t(s->h));
    for (int y = 0; y < s->h; ++y) {
        const auto* row =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            const uint32_t v = row[x];
            px[size_t(y) * size_t(s->w) + size_t(x)] = {float((v >> 16) & 0xff) / 255.0f,
                                                        float((v >> 8) & 0xff) / 255.0f,
                                                        float(v & 0xff) / 255.0f, float(v >> 24) / 255.0f};
        }
    }
    return px;
}

// Bilinear sample of straight colour, weighted by alpha so that edges do not darken.
Pixel Sample(const std::vector<Pixel>& px, int w, int h, float x, float y) {
    const float fx = x - 0.5f, fy = y - 0.5f;
    const int x0 = int(std::floor(fx)), y0 = int(std::floor(fy));
    const float tx = fx - float(x0), ty = fy - float(y0);
    Pixel out;
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 2; ++i) {
            const int xi = x0 + i, yj = y0 + j;
            // Neighbours outside the picture add nothing and so count as transparent: coverage
            // fades out at the border instead of repeating the edge.
            if (xi < 0 || yj < 0 || xi >= w || yj >= h) continue;
            const float k = (i ? tx : 1.0f - tx) * (j ? ty : 1.0f - ty);
            const Pixel& p = px[size_t(yj) * size_t(w) + size_t(xi)];
            out.r += p.r * p.a * k;
            out.g += p.g * p.a * k;
            out.b += p.b * p.a * k;
            out.a += p.a * k;
        }
    // Back to straight colour. Halfway between opaque red and a clear pixel, r and a both sum to
    // 0.5, which gives full red at half alpha.
    if (out.a > 0.0f) {
        out.r /= out.a;
        out.g /= out.a;
        out.b /= out.a;
    }
    return out;
}

// Value and saturation in steps, hue kept: glossy gradients become a few flat tones of each colour.
void Flatten(Pixel& p, int tones) {
    if (tones <= 1 || p.a <= 0.0f) return;
    const float mx = std::max({p.r, p.g, p.b});
    const float mn = std::min({p.r, p.g, p.b});
    if (mx <= 0.0f) return;
    const float step = 1.0f / float(tones);
    // The middle of the step x falls in: with 4 tones, 0.9 gives (3 + 0.5) * 0.25 = 0.875. At x =
    // 1 that would be 1.125, so the clamp holds it at 1.
    auto level = [&](float x) { return std::clamp((std::floor(x / step) + 0.5f) * step, step * 0.5f, 1.0f); };
    const float v = level(mx);
    const float sat = mx > mn ? std::round((mx - mn) / mx / step) * step : 0.0f;
    // Hue as the channels' position between the smallest and the largest, kept as it is.
    auto channel = [&](float c) {
        // For (0.9, 0.5, 0.1) with 4 tones, v is 0.875 and sat rounds to 1; t is 1, 0.5 and 0,
        // giving (0.875, 0.4375, 0). A grey has sat 0, so its channels all become v.
        const float t = mx > mn ? (c - mn) / (mx - mn) : 1.0f;
        return v * (1.0f - sat * (1.0f - t));
    };
    p.r = channel(p.r);
    p.g = channel(p.g);
    p.b = channel(p.b);
}

// One line of the exact squared distance transform (Felzenszwalb and Huttenlocher).
void Distance1D(const std::vector<float>& f, std::vector<float>& d, std::vector<int>& v,
                std::vector<float>& z) {
    const int n = int(f.size());
    int k = 0;
    v[0] = 0;
    // v lists the parabolas on the lower envelope, and z[k] to z[k + 1] is the span where the k-th
    // is lowest. The huge end values keep entry 0 from being dropped and stop the final scan at
    // the last entry.
    z[0] = -1e30f;
    z[1] = 1e30f;
    for (int q = 1; q < n; ++q) {
        float s =
            ((f[size_t(q)] + float(q * q)) - (f[size_t(v[size_t(k)])] + float(v[size_t(k)] * v[size_t(k)]))) /
            float(2 * q - 2 * v[size_t(k)]);
        // The new parabola crosses the last one at or before the start of that one's span, so the
        // last is nowhere lowest and is removed.
        while (s <= z[size_t(k)]) {
            --k;
            s = ((f[size_t(q)] + float(q * q)) -
                 (f[size_t(v[size_t(k)])] + float(v[size_t(k)] * v[size_t(k)]))) /
                float(2 * q - 2 * v[size_t(k)]);
        }
        ++k;
        v[size_t(k)] = q;
        z[size_t(k)] = s;
        z[size_t(k) + 1] = 1e30f;
    }
    k = 0;
    for (int q = 0; q < n; ++q) {
        while (z[size_t(k) + 1] < float(q)) ++k;
        const float dq = float(q - v[size_t(k)]);
        d[size_t(q)] = dq * dq + f[size_t(v[size_t(k)])];
    }
}

// Squared distance of every pixel to the nearest pixel that is mostly covered (0 on the shape).
std::vector<float> SquaredDistanceToShape(const std::vector<Pixel>& px, int w, int h) {
    // Far above any real squared distance yet finite, so subtracting two of them gives 0 and not
    // NaN. A picture with no covered pixel keeps values this large, and its outline comes out
    // empty.
    constexpr float kFar = 1e20f;
    std::vector<float> grid(px.size());
    for (size_t i = 0; i < px.size(); ++i) grid[i] = px[i].a >= 0.5f ? 0.0f : kFar;
    const int n = std::max(w, h);
    std::vector<float> f(static_cast<size_t>(n)), d(static_cast<size_t>(n)), z(static_cast<size_t>(n) + 1);
    std::vector<int> v(static_cast<size_t>(n));
    // Columns first, then rows over their result: a shape pixel 3 across and 4 down gives 16 after
    // the columns and 9 + 16 = 25 after the rows.
    for (int x = 0; x < w; ++x) {
        f.resize(size_t(h));
        d.resize(size_t(h));
        for (int y = 0; y < h; ++y) f[size_t(y)] = grid[size_t(y) * size_t(w) + size_t(x)];
        Distance1D(f, d, v, z);
        for (int y = 0; y < h; ++y) grid[size_t(y) * size_t(w) + size_t(x)] = d[size_t(y)];
    }
    for (int y = 0; y < h; ++y) {
        f.resize(size_t(w));
        d.resize(size_t(w));
        for (int x = 0; x < w; ++x) f[size_t(x)] = grid[size_t(y) * size_t(w) + size_t(x)];
        Distance1D(f, d, v, z);
        for (int x = 0; x < w; ++x) grid[size_t(y) * size_t(w) + size_t(x)] = d[size_t(x)];
    }
    return grid;
}

// A [1 2 1] blur along both axes; edges repeat.
void Soften(std::vector<float>& v, int w, int h) {
    std::vector<float> t(v.size());
    auto at = [&](const std::vector<float>& a, int x, int y) {
        return a[size_t(std::clamp(y, 0, h - 1)) * size_t(w) + size_t(std::clamp(x, 0, w - 1))];
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            t[size_t(y) * size_t(w) + size_t(x)] =
                (at(v, x - 1, y) + 2.0f * at(v, x, y) + at(v, x + 1, y)) * 0.25f;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            v[size_t(y) * size_t(w) + size_t(x)] =
                (at(t, x, y - 1) + 2.0f * at(t, x, y) + at(t, x, y + 1)) * 0.25f;
}

}  // namespace

SDL_Surface* EmojiStyle::Apply(const SDL_Surface* glyph, const Options& o) {
    if (!glyph || glyph->format->format != SDL_PIXELFORMAT_ARGB8888 || glyph->w <= 0 || glyph->h <= 0)
        return nullptr;
    const int gw = glyph->w, gh = glyph->h;
    const int scale = std::max(1, o.scale);
    const int w = gw * scale, h = gh * scale;
    const std::vector<Pixel> src = Read(glyph);

    // The glyph shrinks about the centre so that its outline stays inside the picture.
    const float margin = (std::max(0.0f, o.outline) + 1.0f) * float(scale);
    // One factor for both axes keeps the proportions. A 100-pixel square glyph with the default
    // options has w = 200 and margin 13, so shrink is 174 / 200 = 0.87.
    const float shrink =
        std::min((float(w) - 2.0f * margin) / float(w), (float(h) - 2.0f * margin) / float(h));
    std::vector<Pixel> fill(size_t(w) * size_t(h));
    const float cx = float(w) * 0.5f, cy = float(h) * 0.5f;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Works backwards from the output pixel's centre to a glyph position. Dividing by
            // shrink reaches past the glyph near the border, where Sample finds only clear pixels.
            const float gx = (cx + (float(x) + 0.5f - cx) / shrink) / float(scale);
            const float gy = (cy + (float(y) + 0.5f - cy) / shrink) / float(scale);
            Pixel p = Sample(src, gw, gh, gx, gy);
            Flatten(p, o.tones);
            fill[size_t(y) * size_t(w) + size_t(x)] = p;
        }

    // The outline: everything within `outline` pixels of the shape, with a one-pixel soft edge.
    const float r = std::max(0.0f, o.outline) * float(scale);
    const std::vector<float> d2 = SquaredDistanceToShape(fill, w, h);
    std::vector<float> ring(fill.size(), 0.0f);
    // With r = 11, coverage is 1 up to a distance of 10.5, 0.5 at 11 and 0 from 11.5 on.
    for (size_t i = 0; i < ring.size(); ++i) ring[i] = std::clamp(r + 0.5f - std::sqrt(d2[i]), 0.0f, 1.0f);
    // Smoothed a little, so that the pixel steps of the shape's edge do not show in the outline.
    for (int pass = 0; pass < 2; ++pass) Soften(ring, w, h);

    // The caller owns this surface and must free it.
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(out->pixels) + y * out->pitch);
        for (int x = 0; x < w; ++x) {
            const Pixel& f = fill[size_t(y) * size_t(w) + size_t(x)];
            const float ao = ring[size_t(y) * size_t(w) + size_t(x)];
            // The glyph over its outline.
            const float a = f.a + ao * (1.0f - f.a);
            Pixel c;
            if (a > 0.0f) {
                // Each layer is weighted by its share and the sum divided by the total alpha,
                // because the surface holds straight colour.
                c.r = (f.r * f.a + o.outlineColor.r * ao * (1.0f - f.a)) / a;
                c.g = (f.g * f.a + o.outlineColor.g * ao * (1.0f - f.a)) / a;
                c.b = (f.b * f.a + o.outlineColor.b * ao * (1.0f - f.a)) / a;
            }
            auto byte = [](float v) { return uint32_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
            row[x] = byte(a) << 24 | byte(c.r) << 16 | byte(c.g) << 8 | byte(c.b);
        }
    }
    return out;
}

/*
 * Splits a picture once, at construction, into runs of opaque and of partly clear pixels, and then
 * draws it by walking those runs. Each row's runs lie together in one list, with a second list
 * saying where each row begins. Drawing cuts every run to the clip and then copies, blends or
 * tints it, so clear pixels are never visited.
 */
#include "platform/render/SpanPicture.h"

#include <algorithm>
#include <cstring>

namespace {

uint32_t* Row(SDL_Surface* s, int y) {
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + size_t(y) * size_t(s->pitch));
}

// Blend with the colour and alpha a draw is tinted by: the renderer's general blitter, channel by
// channel with exact division, the source premultiplied by its tinted alpha.
inline uint32_t BlendTinted(uint32_t s, uint32_t d, const SDL_Color& mod) {
    // White under a tint alpha of 128 gives sa = 128 and colours of 128; over opaque black, na =
    // 127 and the result is grey 128 with alpha 128 + 127 = 255.
    uint32_t sa = (s >> 24) * mod.a / 255;
    uint32_t sr = ((s >> 16) & 0xff) * mod.r / 255, sg = ((s >> 8) & 0xff) * mod.g / 255,
             sb = (s & 0xff) * mod.b / 255;
    if (sa < 255) {
        sr = sr * sa / 255;
        sg = sg * sa / 255;
        sb = sb * sa / 255;
    }
    const uint32_t na = 255 - sa;
    const uint32_t dr = sr + na * ((d >> 16) & 0xff) / 255, dg = sg + na * ((d >> 8) & 0xff) / 255,
                   db = sb + na * (d & 0xff) / 255, da = sa + na * (d >> 24) / 255;
    return (da << 24) | (dr << 16) | (dg << 8) | db;
}

}  // namespace

// With no surface or another pixel format rowStart_ stays empty, which Blit takes as nothing to
// draw; the surface is still freed by the destructor.
SpanPicture::SpanPicture(SDL_Surface* surface) : surface_(surface) {
    if (!surface_ || surface_->format->format != SDL_PIXELFORMAT_ARGB8888) return;
    rowStart_.reserve(size_t(surface_->h) + 1);
    for (int y = 0; y < surface_->h; ++y) {
        rowStart_.push_back(uint32_t(runs_.size()));
        const uint32_t* row = Row(surface_, y);
        int x = 0;
        while (x < surface_->w) {
            const uint32_t a = row[x] >> 24;
            if (a == 0) {
                ++x;
                continue;
            }
            const bool opaque = a == 0xff;
            const int start = x;
            while (x < surface_->w) {
                const uint32_t b = row[x] >> 24;
                // A run ends at a clear pixel or where opacity changes: alphas 0, 255, 255, 128, 0
                // give an opaque run at 1 of length 2 and a blended one at 3 of length 1.
                if (b == 0 || (b == 0xff) != opaque) break;
                ++x;
            }
            runs_.push_back(Run{uint16_t(start), uint16_t(x - start), opaque});
        }
    }
    // One entry past the last row, so that Blit can read the end of any row's runs as the start of
    // the next.
    rowStart_.push_back(uint32_t(runs_.size()));
}

bool SpanPicture::Drawable(const SDL_Surface* target) {
    // Windows often have no alpha channel; the colours sit in the same places.
    return target && (target->format->format == SDL_PIXELFORMAT_ARGB8888 ||
                      target->format->format == SDL_PIXELFORMAT_RGB888);
}

SpanPicture::~SpanPicture() {
    if (surface_) SDL_FreeSurface(surface_);
}

void SpanPicture::Blit(SDL_Surface* target, int x, int y, const SDL_Rect& clip, SDL_Color tint) const {
    if (!surface_ || !target || rowStart_.empty() || !Drawable(target)) return;
    // The clip, the target and the picture intersected, in target pixels. Runs are in picture
    // pixels, so x is taken off again below: at x = -5, cx0 is 0 and drawing starts at picture
    // column 5.
    const int cx0 = std::max({clip.x, 0, x}), cx1 = std::min({clip.x + clip.w, target->w, x + surface_->w});
    const int cy0 = std::max({clip.y, 0, y}), cy1 = std::min({clip.y + clip.h, target->h, y + surface_->h});
    if (cx0 >= cx1 || cy0 >= cy1) return;
    const bool tinted = tint.r != 255 || tint.g != 255 || tint.b != 255 || tint.a != 255;
    for (int ty = cy0; ty < cy1; ++ty) {
        const int sy = ty - y;
        const uint32_t* src = Row(surface_, sy);
        uint32_t* dst = Row(target, ty);
        for (uint32_t i = rowStart_[size_t(sy)]; i < rowStart_[size_t(sy) + 1]; ++i) {
            const Run& run = runs_[i];
            const int from = std::max(int(run.x), cx0 - x),
                      to = std::min(int(run.x) + int(run.length), cx1 - x);
            if (from >= to) continue;
            if (tinted) {
                for (int sx = from; sx < to; ++sx) dst[x + sx] = BlendTinted(src[sx], dst[x + sx], tint);
            } else if (run.opaque) {
                // Copying is not just faster here: Blend would turn an opaque 255 into 255 * 255
                // >> 8 = 254.
                std::memcpy(dst + (x + from), src + from, size_t(to - from) * sizeof(uint32_t));
            } else {
                for (int sx = from; sx < to; ++sx) dst[x + sx] = Blend(src[sx], dst[x + sx]);
            }
        }
    }
}

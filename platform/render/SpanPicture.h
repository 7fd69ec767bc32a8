// An ARGB8888 picture split, row by row, into runs of opaque pixels and runs that need blending;
// clear pixels belong to no run. Drawn 1:1 into a software target, the opaque runs are plain copies
// and the clear ones cost nothing: the scenes' flat art is mostly opaque, and blending every pixel
// was most of a software frame.
#pragma once

#include <cstdint>
#include <vector>

#include <SDL2/SDL.h>

class SpanPicture {
  public:
    // Source over destination (ARGB8888) exactly as the renderer's own blitter computes it, so that
    // frames look the same whichever draws them: each channel (s * a >> 8) + (d * (255 - a) >> 8), the
    // source's alpha weighed by 255. Red and blue go side by side in one multiply.
    static uint32_t Blend(uint32_t s, uint32_t d) {
        const uint32_t a = s >> 24, na = 255 - a;
        const uint32_t rb = (((s & 0xff00ff) * a >> 8) & 0xff00ff) + (((d & 0xff00ff) * na >> 8) & 0xff00ff);
        const uint32_t g = (((s & 0xff00) * a >> 8) & 0xff00) + (((d & 0xff00) * na >> 8) & 0xff00);
        const uint32_t alpha = (a * 255 >> 8) + ((d >> 24) * na >> 8);
        return rb | g | (alpha << 24);
    }

    // Takes a reference to `surface` (ARGB8888), freed with SDL_FreeSurface.
    explicit SpanPicture(SDL_Surface* surface);
    ~SpanPicture();
    SpanPicture(const SpanPicture&) = delete;
    SpanPicture& operator=(const SpanPicture&) = delete;

    SDL_Surface* Surface() const { return surface_; }
    int Width() const { return surface_ ? surface_->w : 0; }
    int Height() const { return surface_ ? surface_->h : 0; }

    // Whether Blit can draw into `target`: 32-bit pixels, alpha (if any) on top.
    static bool Drawable(const SDL_Surface* target);
    // Draws the picture with its top-left at (x, y) of `target`, inside `clip`, tinted (colour and
    // alpha multiplied) and blended over what is there as the renderer's alpha blending does.
    void Blit(SDL_Surface* target, int x, int y, const SDL_Rect& clip,
              SDL_Color tint = {255, 255, 255, 255}) const;

  private:
    struct Run {
        uint16_t x;
        uint16_t length;
        bool opaque;
    };
    SDL_Surface* surface_;
    std::vector<Run> runs_;
    std::vector<uint32_t> rowStart_;  // runs of row y: [rowStart_[y], rowStart_[y + 1])
};

// What a renderer hands to everything it draws in one frame: the SDL renderer, the mapping from the
// frame (screen units) and from the world (through the camera) to target pixels, the per-renderer
// textures, and a clip stack. Corners and positions given here are target pixels unless named otherwise.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include <SDL2/SDL.h>
#include <glm/glm.hpp>

#include "platform/render/Screen.h"

struct Raster;
class TextureCache;

struct QuadCorner {
    glm::vec2 pixel;  // target pixels, y down
    glm::vec2 uv;     // texture coordinates, (0, 0) top-left of the picture
};

class DrawContext {
  public:
    DrawContext(SDL_Renderer* renderer, TextureCache& textures, const Screen::Viewport& frame);

    // A context that draws nothing: every call is folded into Signature() instead, and textures
    // stand for their rasters. Running a frame through it makes the pictures the frame needs and
    // tells whether the picture differs from another frame's.
    static DrawContext Recording(const Screen::Viewport& frame, TextureCache& textures);
    bool IsRecording() const { return recording_; }
    uint64_t Signature() const { return signature_; }
    // One recorded call: what it draws and the target pixels it can touch (clipped).
    struct Call {
        uint64_t hash;
        SDL_Rect box;
    };
    const std::vector<Call>& Calls() const { return calls_; }

    SDL_Renderer* Renderer() const { return renderer_; }
    // Target pixels per screen unit.
    float PixelScale() const { return scale_; }
    glm::vec2 ScreenToPixel(const glm::vec2& screen) const { return origin_ + screen * scale_; }
    // UI canvas space (screen units, origin bottom-left, y up) to target pixels.
    glm::vec2 CanvasToPixel(const glm::vec2& canvas) const {
        return origin_ + glm::vec2(canvas.x, float(Screen::Height()) - canvas.y) * scale_;
    }

    // The world camera for this frame.
    void SetCamera(const glm::vec2& centre, float orthographicSize);
    glm::vec2 WorldToPixel(const glm::vec2& world) const;
    float WorldPixelsPerUnit() const { return worldScale_; }

    SDL_Texture* Texture(const Raster& raster);

    // A textured quad from four corners (in drawing order around it). Axis-aligned, unflipped quads go
    // through the blitter, on whole pixels; the rest as two triangles. Given the raster, a software
    // renderer draws a copy resampled to the exact size instead of scaling while it blends.
    void DrawQuad(const Raster& raster, const QuadCorner corners[4], const glm::vec4& color);
    void DrawQuad(SDL_Texture* texture, const QuadCorner corners[4], const glm::vec4& color,
                  const Raster* raster = nullptr);
    void FillQuad(const glm::vec2 corners[4], const glm::vec4& color);
    void FillRect(const SDL_FRect& rect, const glm::vec4& color);
    void DrawTriangles(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices);
    static SDL_Color ToColor(const glm::vec4& color);

    // Clip rectangles in target pixels; each push intersects with the one below.
    void PushClip(const SDL_Rect& rect);
    void PopClip();
    bool ClippedAway() const { return !clips_.empty() && (clips_.back().w <= 0 || clips_.back().h <= 0); }
    // Whether a pixel box can show at all (inside the frame and the clip).
    bool Visible(const glm::vec2& min, const glm::vec2& max) const;

    long DrawCalls() const { return drawCalls_; }

    // Whether what something covering the whole frame hides is left undrawn (the default); off to
    // make the pictures of everything, hidden or not.
    bool Occludes() const { return occludes_; }
    void SetOccludes(bool occludes) { occludes_ = occludes; }
    // The pixels of a software renderer's target (ARGB8888), into which untinted pictures are then
    // drawn directly rather than through the renderer's blitter.
    void SetDirectTarget(SDL_Surface* target) { direct_ = target; }
    // Disjoint target rectangles, ordered by top edge, to which drawing is limited (a partial
    // redraw): each call draws once into every region it reaches. None: the whole clip.
    void SetRegions(std::vector<SDL_Rect> regions);
    // Only the calls numbered [first, last) are drawn, numbered as a recording lists them: the
    // pixels of the ones before are already in the target (a kept picture of the frame's first calls).
    void SetCallRange(size_t first, size_t last) {
        firstCall_ = first;
        lastCall_ = last;
    }

  private:
    void ApplyClip();
    // Whether a call touching the pixel box from `mn` to `mx` lies outside the call range (a call a
    // recording would not list, clipped away, draws nothing and is not counted).
    bool OutOfRange(glm::vec2 mn, glm::vec2 mx);
    // The pixel box EndCall lists for the box from `mn` to `mx`; false when the clip leaves nothing.
    bool CallBox(glm::vec2 mn, glm::vec2 mx, SDL_Rect& box) const;
    // Runs `draw` under each region the pixel box from `mn` to `mx` reaches, clipped to it.
    template <typename F>
    void InRegions(glm::vec2 mn, glm::vec2 mx, F&& draw) {
        if (regions_.empty()) {
            draw();
            return;
        }
        // Only regions whose top lies within the tallest region's height above the box can reach it.
        auto it = std::lower_bound(regions_.begin(), regions_.end(), mn.y - float(tallestRegion_),
                                   [](const SDL_Rect& r, float y) { return float(r.y) < y; });
        for (; it != regions_.end() && float(it->y) <= mx.y; ++it) {
            const SDL_Rect& r = *it;
            if (mx.x < float(r.x) || mn.x > float(r.x + r.w) || mn.y > float(r.y + r.h)) continue;
            PushClip(r);
            if (!ClippedAway()) draw();
            PopClip();
        }
    }
    template <typename T>
    void Fold(const T& value) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
        for (size_t i = 0; i < sizeof(T); ++i) callHash_ = (callHash_ ^ bytes[i]) * 1099511628211ull;
    }
    void BeginCall() { callHash_ = 14695981039346656037ull; }
    // Ends a recorded call touching the pixel box from `mn` to `mx`.
    void EndCall(glm::vec2 mn, glm::vec2 mx);

    SDL_Renderer* renderer_;
    TextureCache& textures_;
    Screen::Viewport frame_;
    glm::vec2 origin_{0.0f};
    float scale_ = 1.0f;
    glm::vec2 cameraCentre_{0.0f};
    float worldScale_ = 100.0f;
    std::vector<SDL_Rect> clips_;
    std::vector<SDL_Rect> regions_;
    int tallestRegion_ = 0;
    size_t firstCall_ = 0;
    size_t lastCall_ = SIZE_MAX;
    size_t callIndex_ = 0;
    long drawCalls_ = 0;
    bool recording_ = false;
    bool occludes_ = true;
    SDL_Surface* direct_ = nullptr;
    uint64_t signature_ = 14695981039346656037ull;
    uint64_t callHash_ = 0;
    std::vector<Call> calls_;
};

// Draws the scene each frame (the engine's drawing phase): first the world renderers through the
// main camera, by sortingOrder then hierarchy order; then the registered draw passes (the UI's draws
// the root canvases). What lies under something that paints the whole frame opaquely (a full-screen
// overlay) is not drawn: it could not show. It draws into a window's accelerated renderer, or, without one,
// into a software renderer on its own ARGB8888 surface; the software output is the same byte for byte on
// every run.
//
// A window's renderer skips frames whose picture would not change (skipUnchanged): the frame is first
// run through a recording context, whose signature covers every draw call with its texture, corners,
// colour and clip, so whatever moved, faded, animated or changed text shows as a changed signature.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <SDL2/SDL.h>
#include <glm/glm.hpp>

#include "platform/render/DrawContext.h"
#include "platform/render/FrameChange.h"
#include "platform/render/RasterWorker.h"
#include "platform/render/Screen.h"
#include "platform/render/TextureCache.h"
#include "platform/scene/Engine.h"

class SceneObject;

class Renderer2D : public EngineSystem {
  public:
    // Software: a surface of `width` x `height` pixels onto which the frame is fitted.
    Renderer2D(int width, int height);
    // An existing renderer (a window's); not owned. The frame is letter-boxed into its output.
    explicit Renderer2D(SDL_Renderer* target);
    ~Renderer2D() override;
    Renderer2D(const Renderer2D&) = delete;

    // Draws the frame, or with skipUnchanged only when its picture changed since the last one drawn.
    void OnDraw() override;

    // Draws the current scene of Engine::Current() now; with `dirty`, only the pixels inside those
    // disjoint rectangles (a target whose pixels stay between frames), shown with those alone.
    void DrawFrame(const std::vector<SDL_Rect>* dirty = nullptr);
    // The signature of the frame DrawFrame would draw now (nothing is drawn; pictures are made).
    uint64_t FrameSignature();
    // Makes the pictures the world renderers under `root` draw with at their drawn size (the whole
    // frame's, UI included, without a root), so the first frame that shows them has nothing to
    // rasterise. Through the current engine's renderer; nothing without one.
    static void PreparePictures(const SceneObject* root);
    // The same for the whole frame; with spreadPictures, only what fits in `seconds` (new SVG pictures
    // on the picture worker), the rest in slices of as long at the start of the next frames drawn.
    // True when nothing was left.
    static bool PreparePicturesWithin(double seconds);
    // Whether the current engine's renderer still has pictures to make from such a preparation.
    static bool PicturesPending();

    // Whether unchanged frames are skipped (a window: what it shows stays on screen).
    bool skipUnchanged = false;
    // Whether PreparePicturesWithin spreads its work over frames (a window, which must not stop for
    // it); otherwise it makes everything at once, so a fixed-step run stays the same from run to run.
    bool spreadPictures = false;
    // The next frame is drawn whatever its signature (the window was exposed, resized, restored).
    void Invalidate() { invalid_ = true; }
    long FramesDrawn() const { return framesDrawn_; }
    // How the last frame's picture differed from the one before (skipUnchanged only).
    const FrameChange& LastChange() const { return lastChange_; }
    // Whether a changed frame redraws only the pixels that changed.
    bool DrawsPartially() const { return partial_; }
    // A software target keeps its pixels too: with skipUnchanged, changed frames then redraw only
    // what changed, as a software window does (tests and benchmarks of that path).
    void SetDrawsPartially(bool on) { partial_ = on && surface_ != nullptr; }
    // The regions the last partial frame redrew (empty for a whole frame).
    const std::vector<SDL_Rect>& LastRegions() const { return lastRegions_; }
    // How many of the last frame's first calls came from the kept picture instead of being drawn.
    size_t LastKeptCalls() const { return lastKeptCalls_; }
    // The last frame as PNG; false (and an error line) when it cannot be written.
    bool SavePng(const std::string& file);

    bool IsSoftware() const { return surface_ != nullptr; }
    bool Ok() const { return renderer_ != nullptr; }
    SDL_Renderer* Renderer() const { return renderer_; }
    // The software target; none for a window.
    SDL_Surface* Surface() const { return surface_; }
    glm::ivec2 OutputSize() const;
    // Where the frame sits in the output, in output pixels.
    const Screen::Viewport& FrameRect() const { return frame_; }
    // One output pixel as RGBA (0..255); black outside the output.
    glm::u8vec4 PixelAt(int x, int y) const;
    // The pixel under a screen point of the frame.
    glm::u8vec4 PixelAtScreen(const glm::vec2& screenPoint) const;

    long LastDrawCalls() const { return lastDrawCalls_; }
    TextureCache& Textures() { return *textures_; }
    // Lets go of `target` in every live renderer drawing into it (its window is closing): they stop
    // drawing and free their textures first.
    static void ReleaseTarget(SDL_Renderer* target);

    // Colour of the bars around the letter-boxed frame.
    glm::vec4 barColor{0.0f, 0.0f, 0.0f, 1.0f};

  private:
    // Frames in a row the first calls must stay the same, and how many at least, before they are kept.
    static constexpr int kSteadyFrames = 3;
    static constexpr size_t kLeastKeptCalls = 3;

    void Release();
    void FitFrame();
    // The frame as it would be drawn now, recorded; without `occlude`, what lies under a graphic that
    // covers the frame too.
    DrawContext Record(bool occlude = true);
    void Render(DrawContext& ctx, const SceneObject* only = nullptr);
    void ClearSurface(SDL_Color bar, SDL_Color background);
    // The pixels partial frames draw into: the software target or the software window's surface.
    SDL_Surface* Target() const;
    // A partial frame: the regions, their first `kept` calls' pixels copied from the kept picture,
    // the rest drawn; with `keep`, the whole frame, its first `keep` calls kept on the way.
    void DrawPartial(const std::vector<SDL_Rect>& dirty, size_t keep, size_t kept);
    // How many of `calls` the kept picture holds (0 when it is not theirs or not this target's).
    size_t KeptFor(const std::vector<DrawContext::Call>& calls) const;
    void DropKept();

    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool ownsRenderer_ = false;
    std::unique_ptr<TextureCache> textures_;
    Screen::Viewport frame_{};
    long lastDrawCalls_ = 0;
    long framesDrawn_ = 0;
    bool invalid_ = true;
    uint64_t lastSignature_ = 0;
    std::vector<DrawContext::Call> lastCalls_;
    bool partial_ = false;
    FrameChange lastChange_;
    std::vector<SDL_Rect> lastRegions_;
    // The frame's first calls when they stayed the same for a few frames (the level under a
    // celebration), drawn once: a partial frame copies their pixels instead of drawing them again.
    SDL_Surface* kept_ = nullptr;
    std::vector<DrawContext::Call> keptCalls_;
    Screen::Viewport keptFrame_{};
    size_t steadyCalls_ = 0;  // leading calls the same as in the frame before
    int steadyFrames_ = 0;    // frames in a row with that many
    size_t lastKeptCalls_ = 0;
    double prepareSlice_ = 0.0;             // seconds a frame, while pictures are left to make
    std::unique_ptr<RasterWorker> worker_;  // made at the first spread preparation
};

// Benchmarks built against older trees check this before using the skipping above.
#define SLOTFIT_DRAWS_ONLY_CHANGES 1

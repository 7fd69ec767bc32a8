/*
 * Draws the scene's world sprites and then the registered passes, into a surface of its own or
 * through a borrowed SDL renderer. When unchanged frames may be skipped, OnDraw first records the
 * frame as a list of hashed calls and compares it with the last one: an equal list draws nothing,
 * a changed one is drawn whole or, on a software window, only in its dirty regions. Leading calls
 * that stay the same for long enough have their pixels stored in kept_ and copied back instead of
 * being drawn again. Recording and drawing share Render, and both need frame_ fitted to the output
 * first.
 */
#include "platform/render/Renderer2D.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/DirtyRegions.h"
#include "platform/render/DrawContext.h"
#include "platform/render/DrawPass.h"
#include "platform/render/PngFile.h"
#include "platform/render/SpanPicture.h"
#include "platform/render/Sprite.h"
#include "platform/render/WorldRenderer.h"

namespace {

// Renderers register here on construction so that ReleaseTarget can find those borrowing a given
// SDL renderer. The static sits inside a function, so it exists by its first use whatever the
// order of static initialisation.
std::vector<Renderer2D*>& Live() {
    static std::vector<Renderer2D*> live;
    return live;
}

struct WorldItem {
    int order;
    size_t sequence;
    WorldRenderer* renderer;
};

// Depth first, parents before children; trees that a later pass draws (the UI's) are left out.
void CollectWorld(SceneObject* o, std::vector<WorldItem>& out) {
    // Returning here drops the whole subtree, while a disabled WorldRenderer below leaves out only
    // itself and its children are still visited.
    if (!o->ActiveInHierarchy() || o->DestroyRequested()) return;
    if (DrawPasses::Owned(*o)) return;
    for (const auto& c : o->Components())
        if (auto* w = dynamic_cast<WorldRenderer*>(c.get()); w && w->Enabled())
            out.push_back({w->sortingOrder, out.size(), w});
    for (const auto& child : o->Children()) CollectWorld(child.get(), out);
}

}  // namespace

Renderer2D::Renderer2D(int width, int height) {
    // A size of zero or less becomes 1. On failure renderer_ stays null and the object still
    // exists, but the drawing methods return early.
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32,
                                              SDL_PIXELFORMAT_ARGB8888);
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_)
        Log::Errorf("Software renderer of {}x{} cannot be made: {}", width, height, SDL_GetError());
    ownsRenderer_ = true;
    textures_ = std::make_unique<TextureCache>(renderer_);
    Live().push_back(this);
}

// The SDL renderer is borrowed: Release forgets it without destroying it.
Renderer2D::Renderer2D(SDL_Renderer* target) : renderer_(target) {
    textures_ = std::make_unique<TextureCache>(renderer_);
    // A software renderer on a window keeps its pixels: a frame can redraw and show just what changed.
    SDL_RendererInfo info{};
    partial_ = target && SDL_GetRendererInfo(target, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) &&
               SDL_RenderGetWindow(target) != nullptr;
    Live().push_back(this);
}

Renderer2D::~Renderer2D() {
    std::erase(Live(), this);
    Release();
}

// Order matters: the old texture cache goes while its renderer still exists, and the renderer goes
// before the surface it draws on. The replacement cache keeps textures_ non-null. Repeating the
// call does no harm, since each pointer is cleared.
void Renderer2D::Release() {
    DropKept();
    textures_ = std::make_unique<TextureCache>(nullptr);
    if (ownsRenderer_ && renderer_) SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    if (surface_) SDL_FreeSurface(surface_);
    surface_ = nullptr;
}

// Lets go of a borrowed SDL renderer, textures included. The Renderer2D objects stay registered
// but have no renderer afterwards, so their later draws do nothing.
void Renderer2D::ReleaseTarget(SDL_Renderer* target) {
    if (!target) return;
    for (Renderer2D* r : Live())
        if (r->renderer_ == target && !r->ownsRenderer_) r->Release();
}

glm::ivec2 Renderer2D::OutputSize() const {
    if (surface_) return {surface_->w, surface_->h};
    int w = 0, h = 0;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {w, h};
}

// Works out frame_ again from the current output size, so it has to run before anything that
// places or clips by the frame. For example, a fit at x 10.6 and 300.4 wide becomes x 10 and width
// 300.
void Renderer2D::FitFrame() {
    const glm::ivec2 out = OutputSize();
    Screen::Viewport fit = Screen::Fit(out.x, out.y);
    // Whole pixels for the frame, so that bars and content meet cleanly.
    frame_.x = std::floor(fit.x);
    frame_.y = std::floor(fit.y);
    frame_.width = std::round(fit.width);
    frame_.height = std::round(fit.height);
}

// Sends the scene to `ctx`, which may record or draw. The caller must have checked that there is a
// current Engine and have fitted frame_. With `only`, just that subtree's world sprites are sent,
// without the passes.
void Renderer2D::Render(DrawContext& ctx, const SceneObject* only) {
    Engine* engine = Engine::Current();
    Camera* camera = Camera::Main();
    if (camera)
        ctx.SetCamera(camera->Centre(), camera->orthographicSize);
    else
        ctx.SetCamera(glm::vec2(0.0f), 9.6f);
    // Nothing outside the frame: world sprites stop at the bars.
    ctx.PushClip(SDL_Rect{int(frame_.x), int(frame_.y), int(frame_.width), int(frame_.height)});
    const auto& passes = DrawPasses::All();
    // A pass that paints the whole frame hides the world and the passes before it.
    size_t firstPass = 0;
    bool world = true;
    if (!only && ctx.Occludes())
        for (size_t i = passes.size(); i-- > 0;)
            if (passes[i].coversFrame && passes[i].coversFrame(engine->GetScene(), ctx)) {
                firstPass = i;
                world = false;
                break;
            }
    if (world) {
        std::vector<WorldItem> items;
        if (only) {
            CollectWorld(const_cast<SceneObject*>(only), items);
        } else {
            for (const auto& root : engine->GetScene().Roots()) CollectWorld(root.get(), items);
        }
        // Stable, so sprites of equal order keep the hierarchy's order: a parent of order 5, a
        // sibling of order 0 and a child of order 5 are drawn as sibling, parent, child.
        std::stable_sort(items.begin(), items.end(),
                         [](const WorldItem& a, const WorldItem& b) { return a.order < b.order; });
        for (const WorldItem& item : items) item.renderer->Draw(ctx);
    }
    if (!only)
        for (size_t i = firstPass; i < passes.size(); ++i) passes[i].draw(engine->GetScene(), ctx);
    ctx.PopClip();
}

void Renderer2D::OnDraw() {
    // Carries on a preparation that ran out of time in an earlier frame; prepareSlice_ returns to
    // zero once a pass puts nothing off.
    if (prepareSlice_ > 0.0) PreparePicturesWithin(prepareSlice_);
    if (!skipUnchanged) {
        DrawFrame();
        return;
    }
    if (!renderer_ || !Engine::Current()) return;
    DrawContext rec = Record();
    // Same calls as last time: nothing is drawn or presented, and the picture already shown stays.
    if (!invalid_ && rec.Signature() == lastSignature_) {
        lastChange_ = FrameChange{};
        return;
    }
    const std::vector<DrawContext::Call>& calls = rec.Calls();
    lastChange_ = FrameChange::Between(lastCalls_, calls);
    lastChange_.changed = true;
    std::optional<std::vector<SDL_Rect>> dirty;
    // No value here means the whole frame is drawn. After an invalidation the old pixels cannot be
    // relied on, so no regions are worked out.
    if (partial_ && !invalid_) dirty = DirtyRegions::Between(lastCalls_, calls);
    size_t same = 0;
    // Length of the common beginning of both lists. With A B C D before and A B X D now it is 2;
    // the matching D after the change does not count.
    while (same < calls.size() && same < lastCalls_.size() && calls[same].hash == lastCalls_[same].hash &&
           SDL_RectEquals(&calls[same].box, &lastCalls_[same].box))
        ++same;
    // Counts changed frames in a row whose common beginning kept the same length; another length
    // starts again at 0. Unchanged frames returned earlier and neither add to the count nor reset
    // it.
    steadyFrames_ = same == steadyCalls_ ? steadyFrames_ + 1 : 0;
    steadyCalls_ = same;
    size_t keep = 0;
    const size_t kept = dirty ? KeptFor(calls) : 0;
    // Storing costs one whole redraw, so it waits for a beginning that is steady and long enough,
    // and happens only while no stored one fits.
    if (dirty && kept == 0 && steadyFrames_ >= kSteadyFrames && same >= kLeastKeptCalls) {
        keep = same;
        keptCalls_.assign(calls.begin(), calls.begin() + std::ptrdiff_t(same));
    }
    // Replaced only now, since the comparisons above needed the previous frame's calls.
    lastSignature_ = rec.Signature();
    lastCalls_ = calls;
    invalid_ = false;
    if (dirty && partial_) {
        DrawPartial(*dirty, keep, kept);
        return;
    }
    DrawFrame();
}

// The surface whose pixels can be read and written directly, or null. The window's is asked for
// each time because SDL replaces it when the window is resized.
SDL_Surface* Renderer2D::Target() const {
    if (surface_) return surface_;
    return partial_ && renderer_ ? SDL_GetWindowSurface(SDL_RenderGetWindow(renderer_)) : nullptr;
}

// How many leading calls the pixels in kept_ stand for, all or nothing: 40 stored calls that all
// match the first 40 of 60 give 40, one difference gives 0. The frame is compared too, as a moved
// frame leaves the stored pixels in the wrong place.
size_t Renderer2D::KeptFor(const std::vector<DrawContext::Call>& calls) const {
    const SDL_Surface* target = Target();
    if (!kept_ || !target || kept_->w != target->w || kept_->h != target->h ||
        keptCalls_.size() > calls.size() || keptFrame_.x != frame_.x || keptFrame_.y != frame_.y ||
        keptFrame_.width != frame_.width || keptFrame_.height != frame_.height)
        return 0;
    for (size_t i = 0; i < keptCalls_.size(); ++i)
        if (keptCalls_[i].hash != calls[i].hash || !SDL_RectEquals(&keptCalls_[i].box, &calls[i].box))
            return 0;
    return keptCalls_.size();
}

void Renderer2D::DropKept() {
    if (kept_) SDL_FreeSurface(kept_);
    kept_ = nullptr;
    keptCalls_.clear();
}

// Records without drawing and leaves lastSignature_ alone, so asking does not make the next OnDraw
// skip its frame. Zero means there is no renderer or engine.
uint64_t Renderer2D::FrameSignature() {
    if (!renderer_ || !Engine::Current()) return 0;
    return Record().Signature();
}

DrawContext Renderer2D::Record(bool occlude) {
    FitFrame();
    DrawContext ctx = DrawContext::Recording(frame_, *textures_);
    ctx.SetOccludes(occlude);
    Camera* camera = Camera::Main();
    const glm::vec4 background = camera ? camera->backgroundColor : glm::vec4(0.0f);
    const glm::ivec2 out = OutputSize();
    ctx.PushClip(SDL_Rect{0, 0, out.x, out.y});
    ctx.FillRect(SDL_FRect{frame_.x, frame_.y, frame_.width, frame_.height},
                 glm::vec4(glm::vec3(background), 1.0f));
    ctx.FillRect(SDL_FRect{0, 0, float(out.x), float(out.y)}, barColor);
    Render(ctx);
    ctx.PopClip();
    return ctx;
}

namespace {

// The rectangle's pixels from one surface into another of the same size and format.
void CopyPixels(const SDL_Surface* from, SDL_Surface* to, const SDL_Rect& r) {
    // Four bytes a pixel, and no bounds check: `r` must lie within both surfaces. A rectangle at x
    // 2, 5 wide, copies 20 bytes from byte 8 of each row.
    const size_t bytes = size_t(r.w) * 4;
    for (int y = r.y; y < r.y + r.h; ++y)
        std::memcpy(
            static_cast<Uint8*>(to->pixels) + size_t(y) * size_t(to->pitch) + size_t(r.x) * 4,
            static_cast<const Uint8*>(from->pixels) + size_t(y) * size_t(from->pitch) + size_t(r.x) * 4,
            bytes);
}

// The current engine's renderer, when it has one that draws.
Renderer2D* CurrentRenderer() {
    Engine* engine = Engine::Current();
    Renderer2D* r = engine ? engine->GetSystem<Renderer2D>() : nullptr;
    return r && r->Ok() ? r : nullptr;
}

}  // namespace

void Renderer2D::PreparePictures(const SceneObject* root) {
    Renderer2D* r = CurrentRenderer();
    if (!r) return;
    if (!root) {
        // Everything, hidden or not: what lies under a covering fade now shows when it lifts.
        r->Record(false);
        return;
    }
    r->FitFrame();
    // Recording is enough here: the sprites are asked for their pictures, yet no pixel of the
    // output changes.
    DrawContext ctx = DrawContext::Recording(r->frame_, *r->textures_);
    r->Render(ctx, root);
}

bool Renderer2D::PreparePicturesWithin(double seconds) {
    Renderer2D* r = CurrentRenderer();
    if (!r) return true;
    if (!r->spreadPictures) {
        r->Record(false);
        return true;
    }
    // The counter tells whether this pass finished: 10 before and 13 after means three pictures
    // were put off, so the result is false and OnDraw tries again next frame with the same time
    // slice.
    const uint64_t before = Sprite::RastersPutOff();
    if (!r->worker_) r->worker_ = std::make_unique<RasterWorker>();
    Sprite::SetRasterDeadline(Sprite::SteadySeconds() + seconds, r->worker_.get());
    r->Record(false);
    // Lifted straight after the recording, so that ordinary drawing does not run under this
    // deadline.
    Sprite::SetRasterDeadline(0.0);
    const bool done = Sprite::RastersPutOff() == before;
    r->prepareSlice_ = done ? 0.0 : seconds;
    return done;
}

bool Renderer2D::PicturesPending() {
    const Renderer2D* r = CurrentRenderer();
    return r && r->prepareSlice_ > 0.0;
}

void Renderer2D::DrawFrame(const std::vector<SDL_Rect>* dirty) {
    Engine* engine = Engine::Current();
    if (!renderer_ || !engine) return;
    FitFrame();
    // SDL keeps the clip rectangle between calls, so one left from earlier drawing would cut this
    // frame.
    SDL_RenderSetClipRect(renderer_, nullptr);
    Camera* camera = Camera::Main();
    const glm::vec4 background = camera ? camera->backgroundColor : glm::vec4(0.192f, 0.302f, 0.475f, 1.0f);
    const SDL_Color bar = DrawContext::ToColor(barColor);
    DrawContext ctx(renderer_, *textures_, frame_);
    SDL_Surface* target = surface_   ? surface_
                          : partial_ ? SDL_GetWindowSurface(SDL_RenderGetWindow(renderer_))
                                     : nullptr;
    if (SpanPicture::Drawable(target)) ctx.SetDirectTarget(target);
    if (dirty && partial_) {
        DrawPartial(*dirty, 0, 0);
        return;
    }
    lastKeptCalls_ = 0;
    lastRegions_.clear();
    if (surface_) {
        ClearSurface(bar, DrawContext::ToColor(glm::vec4(glm::vec3(background), 1.0f)));
    } else {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, bar.r, bar.g, bar.b, bar.a);
        SDL_RenderClear(renderer_);
        ctx.FillRect(SDL_FRect{frame_.x, frame_.y, frame_.width, frame_.height},
                     glm::vec4(glm::vec3(background), 1.0f));
    }
    Render(ctx);
    lastDrawCalls_ = ctx.DrawCalls();
    ++framesDrawn_;
    textures_->EndFrame();
    // A surface of its own already holds the finished picture; only a borrowed renderer has
    // something to present.
    if (!surface_) SDL_RenderPresent(renderer_);
}

// Redraws part of a window's frame in one of three ways: `keep` above zero draws everything and
// stores the first `keep` calls' pixels, `kept` above zero restores stored pixels and draws the
// calls after them, and with both zero all calls are drawn within the dirty regions.
void Renderer2D::DrawPartial(const std::vector<SDL_Rect>& dirty, size_t keep, size_t kept) {
    FitFrame();
    SDL_RenderSetClipRect(renderer_, nullptr);
    Camera* camera = Camera::Main();
    const glm::vec4 background = camera ? camera->backgroundColor : glm::vec4(0.192f, 0.302f, 0.475f, 1.0f);
    SDL_Surface* target = Target();
    const glm::ivec2 out = OutputSize();
    const SDL_Rect all{0, 0, out.x, out.y};
    lastRegions_.clear();
    // Storing and restoring copy pixels directly, so without a suitable target both are given up
    // and the regions are simply redrawn.
    if (!SpanPicture::Drawable(target)) keep = kept = 0;
    if (keep > 0) {
        // The whole frame this once: its first calls, their pixels kept, then the rest.
        lastRegions_.push_back(all);
        if (!kept_ || kept_->w != target->w || kept_->h != target->h) {
            if (kept_) SDL_FreeSurface(kept_);
            // Same size and format as the target, because CopyPixels copies raw bytes without
            // converting.
            kept_ = SDL_CreateRGBSurfaceWithFormat(0, target->w, target->h, 32, target->format->format);
        }
        keptFrame_ = frame_;
        // Without a surface to store in, the calls are forgotten too. The last branch below then
        // draws everything over the whole output, so the frame is still complete.
        if (!kept_) keptCalls_.clear();
    } else {
        keep = 0;
        for (const SDL_Rect& r : dirty) {
            SDL_Rect shown{0, 0, 0, 0};
            if (SDL_IntersectRect(&r, &all, &shown)) lastRegions_.push_back(shown);
        }
    }
    // Drawn as a recording lists the calls: the bars and the background first, under the output's clip.
    auto draw = [&](size_t first, size_t last) {
        DrawContext ctx(renderer_, *textures_, frame_);
        if (SpanPicture::Drawable(target)) ctx.SetDirectTarget(target);
        ctx.SetRegions(lastRegions_);
        ctx.SetCallRange(first, last);
        ctx.PushClip(all);
        ctx.FillRect(SDL_FRect{0, 0, float(out.x), float(out.y)}, glm::vec4(glm::vec3(barColor), 1.0f));
        ctx.FillRect(SDL_FRect{frame_.x, frame_.y, frame_.width, frame_.height},
                     glm::vec4(glm::vec3(background), 1.0f));
        Render(ctx);
        ctx.PopClip();
        lastDrawCalls_ = ctx.DrawCalls();
        // SDL may still hold queued drawing, and CopyPixels reads the target's memory directly, so
        // the queue has to land first.
        SDL_RenderFlush(renderer_);
    };
    if (keep > 0 && kept_) {
        // With `keep` at 40, calls 0 to 39 are drawn and their pixels copied away before call 40
        // paints over them.
        draw(0, keep);
        CopyPixels(target, kept_, all);
        draw(keep, SIZE_MAX);
    } else if (kept > 0) {
        // Only the dirty regions are restored; outside them the last frame's pixels are still
        // right.
        for (const SDL_Rect& r : lastRegions_) CopyPixels(kept_, target, r);
        draw(kept, SIZE_MAX);
    } else {
        draw(0, SIZE_MAX);
    }
    lastKeptCalls_ = kept;
    ++framesDrawn_;
    textures_->EndFrame();
    // Shows just the redrawn rectangles instead of presenting the whole window; with none, the
    // window is left as it is.
    if (!surface_ && !lastRegions_.empty())
        SDL_UpdateWindowSurfaceRects(SDL_RenderGetWindow(renderer_), lastRegions_.data(),
                                     int(lastRegions_.size()));
}

void Renderer2D::ClearSurface(SDL_Color bar, SDL_Color background) {
    // Plain stores rather than SDL's streaming fill: the blending that follows reads these pixels
    // back, and finds them in the cache.
    auto pack = [](SDL_Color c) {
        // Packed as ARGB8888, the surface's own format: red 0x12, green 0x34, blue 0x56 and alpha
        // 0xff give 0xff123456.
        return (Uint32(c.a) << 24) | (Uint32(c.r) << 16) | (Uint32(c.g) << 8) | c.b;
    };
    const Uint32 b = pack(bar), f = pack(background);
    // Clamped because the rows are written without further checks. On a surface 1000 wide, a frame
    // at x 200 and 600 wide gives 200 and 800: bar up to 199, background from 200 to 799, bar from
    // 800.
    const int x0 = std::clamp(int(frame_.x), 0, surface_->w),
              x1 = std::clamp(int(frame_.x + frame_.width), 0, surface_->w);
    const int y0 = std::clamp(int(frame_.y), 0, surface_->h),
              y1 = std::clamp(int(frame_.y + frame_.height), 0, surface_->h);
    for (int y = 0; y < surface_->h; ++y) {
        Uint32* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface_->pixels) +
                                                size_t(y) * size_t(surface_->pitch));
        if (y < y0 || y >= y1) {
            std::fill(row, row + surface_->w, b);
            continue;
        }
        std::fill(row, row + x0, b);
        std::fill(row + x0, row + x1, f);
        std::fill(row + x1, row + surface_->w, b);
    }
}

bool Renderer2D::SavePng(const std::string& file) {
    if (!renderer_) {
        Log::Errorf("Screenshot \"{}\" not written: no renderer", file);
        return false;
    }
    SDL_Surface* shot = surface_;
    bool owned = false;
    if (!shot) {
        const glm::ivec2 out = OutputSize();
        shot = SDL_CreateRGBSurfaceWithFormat(0, out.x, out.y, 32, SDL_PIXELFORMAT_ARGB8888);
        // The null check comes first, so pixels are read only into a surface that was made; either
        // failure ends here, with the surface freed if there is one.
        if (!shot || SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels,
                                          shot->pitch) != 0) {
            Log::Errorf("Screenshot \"{}\" not written: {}", file, SDL_GetError());
            if (shot) SDL_FreeSurface(shot);
            return false;
        }
        owned = true;
    }
    std::string error;
    // The frame is opaque: what alpha its pixels carry is the blender's bookkeeping, not the picture's.
    const bool ok = PngFile::Write(shot, file, error, false);
    if (!ok) Log::Errorf("Screenshot \"{}\" not written: {}", file, error);
    // Only the temporary copy is freed; surface_ is still being drawn on.
    if (owned) SDL_FreeSurface(shot);
    return ok;
}

// Gives red, green, blue and alpha in that order, and all zeros outside the output or without a
// renderer.
glm::u8vec4 Renderer2D::PixelAt(int x, int y) const {
    const glm::ivec2 out = OutputSize();
    if (x < 0 || y < 0 || x >= out.x || y >= out.y || !renderer_) return {0, 0, 0, 0};
    uint32_t p = 0;
    if (surface_) {
        // The pitch is in bytes, so a quarter of it is the row length in pixels, which may exceed
        // the surface's width.
        p = static_cast<const uint32_t*>(surface_->pixels)[size_t(y) * (surface_->pitch / 4) + size_t(x)];
    } else {
        SDL_Rect r{x, y, 1, 1};
        SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_ARGB8888, &p, 4);
    }
    return {uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p), uint8_t(p >> 24)};
}

// Uses frame_ as last fitted, and one scale for both axes. With a screen 1080 wide shown in a
// frame 540 wide at x 100, k is 0.5 and screen x 200 reads output pixel 200.
glm::u8vec4 Renderer2D::PixelAtScreen(const glm::vec2& s) const {
    const float k = frame_.width / float(Screen::Width());
    return PixelAt(int(std::floor(frame_.x + s.x * k)), int(std::floor(frame_.y + s.y * k)));
}

#include "platform/render/Renderer2D.h"

#include <algorithm>
#include <cmath>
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
    if (!o->ActiveInHierarchy() || o->DestroyRequested()) return;
    if (DrawPasses::Owned(*o)) return;
    for (const auto& c : o->Components())
        if (auto* w = dynamic_cast<WorldRenderer*>(c.get()); w && w->Enabled())
            out.push_back({w->sortingOrder, out.size(), w});
    for (const auto& child : o->Children()) CollectWorld(child.get(), out);
}

}  // namespace

Renderer2D::Renderer2D(int width, int height) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32,
                                              SDL_PIXELFORMAT_ARGB8888);
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_)
        Log::Errorf("Software renderer of {}x{} cannot be made: {}", width, height, SDL_GetError());
    ownsRenderer_ = true;
    textures_ = std::make_unique<TextureCache>(renderer_);
    Live().push_back(this);
}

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

void Renderer2D::Release() {
    textures_ = std::make_unique<TextureCache>(nullptr);
    if (ownsRenderer_ && renderer_) SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    if (surface_) SDL_FreeSurface(surface_);
    surface_ = nullptr;
}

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

void Renderer2D::FitFrame() {
    const glm::ivec2 out = OutputSize();
    Screen::Viewport fit = Screen::Fit(out.x, out.y);
    // Whole pixels for the frame, so that bars and content meet cleanly.
    frame_.x = std::floor(fit.x);
    frame_.y = std::floor(fit.y);
    frame_.width = std::round(fit.width);
    frame_.height = std::round(fit.height);
}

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
        std::stable_sort(items.begin(), items.end(),
                         [](const WorldItem& a, const WorldItem& b) { return a.order < b.order; });
        for (const WorldItem& item : items) item.renderer->Draw(ctx);
    }
    if (!only)
        for (size_t i = firstPass; i < passes.size(); ++i) passes[i].draw(engine->GetScene(), ctx);
    ctx.PopClip();
}

void Renderer2D::OnDraw() {
    if (prepareSlice_ > 0.0) PreparePicturesWithin(prepareSlice_);
    if (!skipUnchanged) {
        DrawFrame();
        return;
    }
    if (!renderer_ || !Engine::Current()) return;
    DrawContext rec = Record();
    if (!invalid_ && rec.Signature() == lastSignature_) {
        lastChange_ = FrameChange{};
        return;
    }
    lastChange_ = FrameChange::Between(lastCalls_, rec.Calls());
    lastChange_.changed = true;
    std::optional<std::vector<SDL_Rect>> dirty;
    if (partial_ && !invalid_) dirty = DirtyRegions::Between(lastCalls_, rec.Calls());
    lastSignature_ = rec.Signature();
    lastCalls_ = rec.Calls();
    invalid_ = false;
    DrawFrame(dirty ? &*dirty : nullptr);
}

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
    const uint64_t before = Sprite::RastersPutOff();
    if (!r->worker_) r->worker_ = std::make_unique<RasterWorker>();
    Sprite::SetRasterDeadline(Sprite::SteadySeconds() + seconds, r->worker_.get());
    r->Record(false);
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
        const glm::ivec2 out = OutputSize();
        const SDL_Rect all{0, 0, out.x, out.y};
        lastRegions_.clear();
        for (const SDL_Rect& r : *dirty) {
            SDL_Rect shown{0, 0, 0, 0};
            if (SDL_IntersectRect(&r, &all, &shown)) lastRegions_.push_back(shown);
        }
        ctx.SetRegions(lastRegions_);
        ctx.FillRect(SDL_FRect{0, 0, float(out.x), float(out.y)}, glm::vec4(glm::vec3(barColor), 1.0f));
        ctx.FillRect(SDL_FRect{frame_.x, frame_.y, frame_.width, frame_.height},
                     glm::vec4(glm::vec3(background), 1.0f));
        Render(ctx);
        lastDrawCalls_ = ctx.DrawCalls();
        ++framesDrawn_;
        textures_->EndFrame();
        SDL_RenderFlush(renderer_);
        if (!surface_ && !lastRegions_.empty())
            SDL_UpdateWindowSurfaceRects(SDL_RenderGetWindow(renderer_), lastRegions_.data(),
                                         int(lastRegions_.size()));
        return;
    }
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
    if (!surface_) SDL_RenderPresent(renderer_);
}

void Renderer2D::ClearSurface(SDL_Color bar, SDL_Color background) {
    // Plain stores rather than SDL's streaming fill: the blending that follows reads these pixels
    // back, and finds them in the cache.
    auto pack = [](SDL_Color c) {
        return (Uint32(c.a) << 24) | (Uint32(c.r) << 16) | (Uint32(c.g) << 8) | c.b;
    };
    const Uint32 b = pack(bar), f = pack(background);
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
    if (owned) SDL_FreeSurface(shot);
    return ok;
}

glm::u8vec4 Renderer2D::PixelAt(int x, int y) const {
    const glm::ivec2 out = OutputSize();
    if (x < 0 || y < 0 || x >= out.x || y >= out.y || !renderer_) return {0, 0, 0, 0};
    uint32_t p = 0;
    if (surface_) {
        p = static_cast<const uint32_t*>(surface_->pixels)[size_t(y) * (surface_->pitch / 4) + size_t(x)];
    } else {
        SDL_Rect r{x, y, 1, 1};
        SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_ARGB8888, &p, 4);
    }
    return {uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p), uint8_t(p >> 24)};
}

glm::u8vec4 Renderer2D::PixelAtScreen(const glm::vec2& s) const {
    const float k = frame_.width / float(Screen::Width());
    return PixelAt(int(std::floor(frame_.x + s.x * k)), int(std::floor(frame_.y + s.y * k)));
}

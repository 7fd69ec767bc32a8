/*
 * Draws quads, rectangles and triangles through SDL or straight into a software surface, or, when
 * recording, hashes each call and stores it with its box instead. Each draw method first drops
 * what cannot show, then either records and returns, or asks OutOfRange whether the call is wanted
 * and draws it through InRegions. Recording and drawing have to agree on which calls are listed,
 * because the call range used for drawing counts positions in the recorded list. The clip stack
 * serves both modes: it limits the boxes and enters the hashes.
 */
#include "platform/render/DrawContext.h"

#include <algorithm>
#include <cmath>

#include "platform/render/QuadBlit.h"
#include "platform/render/Sprite.h"
#include "platform/render/TextureCache.h"

namespace {
bool Near(float a, float b) {
    return std::fabs(a - b) < 1e-3f;
}
}  // namespace

DrawContext::DrawContext(SDL_Renderer* renderer, TextureCache& textures, const Screen::Viewport& frame)
    : renderer_(renderer), textures_(textures), frame_(frame) {
    origin_ = {frame.x, frame.y};
    // Target pixels per screen unit: a frame 540 pixels wide on a screen 1080 units wide gives
    // 0.5.
    scale_ = frame.width / float(Screen::Width());
}

void DrawContext::SetCamera(const glm::vec2& centre, float orthographicSize) {
    cameraCentre_ = centre;
    // Target pixels per world unit, combining the camera's zoom with the frame's scale: 1920 / (2
    // * 9.6) * 0.5 = 50. WorldToPixel uses the values stored here, so the camera has to be set
    // before points are converted.
    worldScale_ = float(Screen::Height()) / (2.0f * std::max(orthographicSize, 1e-4f)) * scale_;
}

glm::vec2 DrawContext::WorldToPixel(const glm::vec2& w) const {
    return origin_ + glm::vec2(frame_.width * 0.5f + (w.x - cameraCentre_.x) * worldScale_,
                               frame_.height * 0.5f - (w.y - cameraCentre_.y) * worldScale_);
}

DrawContext DrawContext::Recording(const Screen::Viewport& frame, TextureCache& textures) {
    // The null renderer is never used, as the draw methods and ApplyClip return before reaching it
    // while recording.
    DrawContext ctx(nullptr, textures, frame);
    ctx.recording_ = true;
    return ctx;
}

SDL_Texture* DrawContext::Texture(const Raster& raster) {
    // Recording makes the textures too (on the render thread, where they must be made), so a frame
    // prepared ahead has nothing left to make.
    return textures_.Get(raster);
}

SDL_Color DrawContext::ToColor(const glm::vec4& c) {
    // Clamping comes before the conversion because a value above 1 would wrap round in a Uint8.
    // 0.5 becomes 127.5 and rounds to 128.
    auto b = [](float v) { return Uint8(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return SDL_Color{b(c.r), b(c.g), b(c.b), b(c.a)};
}

bool DrawContext::Visible(const glm::vec2& mn, const glm::vec2& mx) const {
    // Boxes that merely touch an edge still pass; only those fully outside are dropped.
    if (mx.x < frame_.x || mn.x > frame_.x + frame_.width || mx.y < frame_.y ||
        mn.y > frame_.y + frame_.height)
        return false;
    if (!clips_.empty()) {
        const SDL_Rect& c = clips_.back();
        // An empty clip hides everything, which the comparisons below would not catch for a box
        // lying across its position.
        if (c.w <= 0 || c.h <= 0) return false;
        if (mx.x < c.x || mn.x > c.x + c.w || mx.y < c.y || mn.y > c.y + c.h) return false;
    }
    return true;
}

void DrawContext::DrawQuad(const Raster& raster, const QuadCorner q[4], const glm::vec4& color) {
    if (!raster.surface) return;
    // A software target draws most pictures from their own pixels: the texture, a copy, is made
    // only if it turns out to be needed.
    DrawQuad(textures_.Software() ? nullptr : Texture(raster), q, color, &raster);
}

void DrawContext::DrawQuad(SDL_Texture* texture, const QuadCorner q[4], const glm::vec4& color,
                           const Raster* raster) {
    // From here on a null texture implies a raster with a surface; the later dereferences of
    // `raster` rely on that.
    if (!texture && !(raster && raster->surface)) return;
    const SDL_Color c = ToColor(color);
    // Tested after rounding, so an alpha of 0.001, which becomes 0, is skipped as well.
    if (c.a == 0) return;
    glm::vec2 pmin = q[0].pixel, pmax = q[0].pixel, umin = q[0].uv, umax = q[0].uv;
    for (int i = 1; i < 4; ++i) {
        pmin = glm::min(pmin, q[i].pixel);
        pmax = glm::max(pmax, q[i].pixel);
        umin = glm::min(umin, q[i].uv);
        umax = glm::max(umax, q[i].uv);
    }
    if (!Visible(pmin, pmax)) return;
    // Axis-aligned and unflipped: each corner sits at the matching corner of both boxes.
    bool aligned = pmax.x - pmin.x > 0 && pmax.y - pmin.y > 0;
    // A corner has to lie at a corner of the pixel box and carry the matching corner of the uv
    // box. A quad turned by 45 degrees fails the first condition and a mirrored one the second;
    // both go on as free quads.
    for (int i = 0; i < 4 && aligned; ++i) {
        const bool left = Near(q[i].pixel.x, pmin.x), right = Near(q[i].pixel.x, pmax.x);
        const bool top = Near(q[i].pixel.y, pmin.y), bottom = Near(q[i].pixel.y, pmax.y);
        aligned = (left || right) && (top || bottom) &&
                  (left ? Near(q[i].uv.x, umin.x) : Near(q[i].uv.x, umax.x)) &&
                  (top ? Near(q[i].uv.y, umin.y) : Near(q[i].uv.y, umax.y));
    }
    ++drawCalls_;
    if (recording_) {
        BeginCall();
        // On a software target the texture is still null at this point, so the raster's serial has
        // to identify the picture.
        if (raster)
            Fold(raster->serial);
        else
            Fold(texture);
        Fold(c);
        if (aligned) {
            // What the blitter draws: whole pixels, so a sub-pixel change that draws the same is none.
            const glm::ivec4 dst{std::lround(pmin.x), std::lround(pmin.y), std::lround(pmax.x),
                                 std::lround(pmax.y)};
            // The resampled copy the software blitter will want, made ahead as well.
            if (raster && textures_.Software() && umin == glm::vec2(0.0f) && umax == glm::vec2(1.0f)) {
                const int tw = raster->surface->w, th = raster->surface->h;
                int w = dst.z - dst.x, h = dst.w - dst.y;
                // Repeats the one-pixel rule of the drawing branch below, so the size made ahead
                // is the one asked for later: a 100 by 50 picture drawn at 101 by 50 is prepared
                // at 100 by 50. The two rules have to change together.
                if (std::abs(w - tw) <= 1 && std::abs(h - th) <= 1) {
                    w = tw;
                    h = th;
                }
                if (w > 0 && h > 0) textures_.Exact(*raster, w, h);
            }
            Fold(dst);
            Fold(umin);
            Fold(umax);
        } else {
            for (int i = 0; i < 4; ++i) Fold(q[i]);
        }
        EndCall(pmin, pmax);
        return;
    }
    // Asked once for the whole call and outside the lambda, because it advances the call counter.
    if (OutOfRange(pmin, pmax)) return;
    // A return inside the lambda ends only that run of it, not DrawQuad.
    InRegions(pmin, pmax, [&] {
        if (aligned) {
            int tw = 0, th = 0;
            if (raster && raster->surface) {
                tw = raster->surface->w;
                th = raster->surface->h;
            } else {
                SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
            }
            // Turns the uv box into texels: 0.25 to 0.5 of a picture 128 wide is x 32, width 32.
            // The minimum of 1 keeps a very thin slice from becoming an empty source.
            const SDL_Rect src{int(std::lround(umin.x * tw)), int(std::lround(umin.y * th)),
                               std::max(1, int(std::lround((umax.x - umin.x) * tw))),
                               std::max(1, int(std::lround((umax.y - umin.y) * th)))};
            // Both edges are rounded and the size is their difference, so quads sharing an edge
            // round it alike: 10.4 to 20.6 becomes 10 to 21, width 11.
            const int x0 = int(std::lround(pmin.x)), y0 = int(std::lround(pmin.y));
            int w = int(std::lround(pmax.x)) - x0, h = int(std::lround(pmax.y)) - y0;
            if (w <= 0 || h <= 0) return;
            SDL_Texture* use = texture;
            const SDL_Rect* from = &src;
            const bool whole = src.x == 0 && src.y == 0 && src.w == tw && src.h == th;
            if (whole && std::abs(w - tw) <= 1 && std::abs(h - th) <= 1) {
                w = tw;  // one pixel off is rounding: draw 1:1 and keep it sharp
                h = th;
            }
            // Whole: straight into a software target's pixels.
            if (whole && direct_ && raster) {
                if (const SpanPicture* picture = textures_.Exact(*raster, w, h)) {
                    // SDL batches its draw commands; those queued earlier have to reach the
                    // surface before its pixels are written directly, or they would land on top of
                    // this picture.
                    SDL_RenderFlush(renderer_);
                    picture->Blit(direct_, x0, y0,
                                  clips_.empty() ? SDL_Rect{0, 0, direct_->w, direct_->h} : clips_.back(), c);
                    return;
                }
            }
            // A resampled copy already has the size to be drawn, so it is used whole, without a
            // source rectangle. If none comes back, SDL scales the ordinary texture.
            if (whole && (w != tw || h != th) && raster && textures_.Software()) {
                if (SDL_Texture* exact = textures_.GetScaled(*raster, w, h)) {
                    use = exact;
                    from = nullptr;
                }
            }
            // Only now is the ordinary texture fetched for a software target, after the paths that
            // can do without it.
            if (!use) use = Texture(*raster);
            if (!use) return;
            const SDL_FRect dst{float(x0), float(y0), float(w), float(h)};
            // Modulation stays on a texture between draws, so the tint is set each time, white
            // included.
            SDL_SetTextureColorMod(use, c.r, c.g, c.b);
            SDL_SetTextureAlphaMod(use, c.a);
            SDL_RenderCopyF(renderer_, use, from, &dst);
            return;
        }
        if (direct_ && raster && raster->surface) {
            glm::vec2 pixel[4], uv[4];
            for (int i = 0; i < 4; ++i) {
                pixel[i] = q[i].pixel;
                uv[i] = q[i].uv;
            }
            SDL_RenderFlush(renderer_);
            const SDL_Rect clip = clips_.empty() ? SDL_Rect{0, 0, direct_->w, direct_->h} : clips_.back();
            // When the blitter declines, the quad goes on to SDL's geometry path below.
            if (QuadBlit::Draw(direct_, raster->surface, pixel, uv, clip, c)) return;
        }
        if (!texture) texture = Texture(*raster);
        if (!texture) return;
        // The tint travels in the vertices here; this clears what an earlier copy of the same
        // texture may have left.
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
        SDL_Vertex v[4];
        for (int i = 0; i < 4; ++i)
            v[i] = SDL_Vertex{{q[i].pixel.x, q[i].pixel.y}, c, {q[i].uv.x, q[i].uv.y}};
        // The two triangles share the diagonal from corner 0 to corner 2, so the corners have to
        // come in order around the quad.
        static const int indices[6] = {0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(renderer_, texture, v, 4, indices, 6);
    });
}

void DrawContext::FillQuad(const glm::vec2 p[4], const glm::vec4& color) {
    const SDL_Color c = ToColor(color);
    if (c.a == 0) return;
    glm::vec2 mn = p[0], mx = p[0];
    for (int i = 1; i < 4; ++i) {
        mn = glm::min(mn, p[i]);
        mx = glm::max(mx, p[i]);
    }
    if (!Visible(mn, mx)) return;
    bool aligned = true;
    for (int i = 0; i < 4 && aligned; ++i)
        aligned = (Near(p[i].x, mn.x) || Near(p[i].x, mx.x)) && (Near(p[i].y, mn.y) || Near(p[i].y, mx.y));
    if (aligned) {
        // Handed over before the counter is raised, since FillRect counts and records the call
        // itself.
        FillRect(SDL_FRect{mn.x, mn.y, mx.x - mn.x, mx.y - mn.y}, color);
        return;
    }
    ++drawCalls_;
    if (recording_) {
        BeginCall();
        Fold(c);
        for (int i = 0; i < 4; ++i) Fold(p[i]);
        EndCall(mn, mx);
        return;
    }
    if (OutOfRange(mn, mx)) return;
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = SDL_Vertex{{p[i].x, p[i].y}, c, {0, 0}};
    static const int indices[6] = {0, 1, 2, 0, 2, 3};
    InRegions(mn, mx, [&] { SDL_RenderGeometry(renderer_, nullptr, v, 4, indices, 6); });
}

void DrawContext::FillRect(const SDL_FRect& r, const glm::vec4& color) {
    const SDL_Color c = ToColor(color);
    if (c.a == 0) return;
    ++drawCalls_;
    if (recording_) {
        BeginCall();
        Fold(c);
        Fold(r);
        EndCall({r.x, r.y}, {r.x + r.w, r.y + r.h});
        return;
    }
    if (OutOfRange({r.x, r.y}, {r.x + r.w, r.y + r.h})) return;
    InRegions({r.x, r.y}, {r.x + r.w, r.y + r.h}, [&] {
        // Only opaque fills may overwrite pixels; a translucent one needs the blending done by the
        // renderer.
        if (c.a == 255 && direct_) {
            // Plain stores into a software target; the box as the renderer rounds it (towards zero).
            SDL_Rect box{int(r.x), int(r.y), std::max(int(r.w), 1), std::max(int(r.h), 1)};
            SDL_Rect clip = clips_.empty() ? SDL_Rect{0, 0, direct_->w, direct_->h} : clips_.back();
            const SDL_Rect all{0, 0, direct_->w, direct_->h};
            // The stores below check no bounds, so the clip is first cut to the surface and then
            // the box to the clip: x -5 and width 20 leave x 0 and width 15.
            if (!SDL_IntersectRect(&clip, &all, &clip) || !SDL_IntersectRect(&box, &clip, &box)) return;
            SDL_RenderFlush(renderer_);
            const Uint32 pixel = SDL_MapRGBA(direct_->format, c.r, c.g, c.b, c.a);
            for (int y = box.y; y < box.y + box.h; ++y) {
                // The pitch is in bytes and may include padding, so rows are found through a byte
                // pointer. Writing Uint32 values requires a target with 32-bit pixels.
                Uint32* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(direct_->pixels) +
                                                        size_t(y) * size_t(direct_->pitch));
                std::fill(row + box.x, row + box.x + box.w, pixel);
            }
            return;
        }
        SDL_SetRenderDrawBlendMode(renderer_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_RenderFillRectF(renderer_, &r);
    });
}

void DrawContext::DrawTriangles(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices) {
    if (vertices.size() < 3) return;
    ++drawCalls_;
    if (recording_) {
        BeginCall();
        Fold(texture);
        // Starts with the limits inverted, so the first vertex sets both.
        glm::vec2 mn(1e30f), mx(-1e30f);
        for (const SDL_Vertex& v : vertices) {
            Fold(v);
            mn = glm::min(mn, glm::vec2(v.position.x, v.position.y));
            mx = glm::max(mx, glm::vec2(v.position.x, v.position.y));
        }
        EndCall(mn, mx);
        return;
    }
    if (texture) {
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
    }
    glm::vec2 mn(1e30f), mx(-1e30f);
    for (const SDL_Vertex& v : vertices) {
        mn = glm::min(mn, glm::vec2(v.position.x, v.position.y));
        mx = glm::max(mx, glm::vec2(v.position.x, v.position.y));
    }
    if (OutOfRange(mn, mx)) return;
    InRegions(mn, mx, [&] {
        SDL_RenderGeometry(renderer_, texture, vertices.data(), int(vertices.size()), nullptr, 0);
    });
}

bool DrawContext::CallBox(glm::vec2 mn, glm::vec2 mx, SDL_Rect& box) const {
    // A pixel of margin for rounding and filtering at the edges.
    box = SDL_Rect{int(std::floor(mn.x)) - 1, int(std::floor(mn.y)) - 1, 0, 0};
    // The right edge is rounded up, then gets its margin: 10.2 to 19.5 gives x 9 and an edge at
    // 21, so width 12.
    box.w = int(std::ceil(mx.x)) + 1 - box.x;
    box.h = int(std::ceil(mx.y)) + 1 - box.y;
    if (clips_.empty()) return true;
    SDL_Rect out{0, 0, 0, 0};
    if (!SDL_IntersectRect(&box, &clips_.back(), &out)) return false;
    box = out;
    return true;
}

bool DrawContext::OutOfRange(glm::vec2 mn, glm::vec2 mx) {
    // The full range means no selection is in force, so nothing is counted.
    if (firstCall_ == 0 && lastCall_ == SIZE_MAX) return false;
    SDL_Rect box;
    if (!CallBox(mn, mx, box)) return false;  // not listed; draws nothing either way
    // Counts only calls for which CallBox succeeds, the same test EndCall applies before storing
    // one, so i is the call's index in a recording of the same frame. The range excludes its end:
    // 100 and 200 draw calls 100 to 199.
    const size_t i = callIndex_++;
    return i < firstCall_ || i >= lastCall_;
}

void DrawContext::EndCall(glm::vec2 mn, glm::vec2 mx) {
    // The clip is part of the hash, so the same picture under another clip counts as a changed
    // call.
    if (!clips_.empty()) Fold(clips_.back());
    SDL_Rect box;
    if (!CallBox(mn, mx, box)) return;  // draws nothing
    calls_.push_back({callHash_, box});
    const uint64_t h = callHash_;
    // Feeds the call's hash in byte by byte. Each step builds on the one before, so the signature
    // depends on the order of the calls as well as on their content.
    for (int i = 0; i < 8; ++i) signature_ = (signature_ ^ ((h >> (i * 8)) & 0xff)) * 1099511628211ull;
}

void DrawContext::SetRegions(std::vector<SDL_Rect> regions) {
    regions_ = std::move(regions);
    // Bounds how far below its top any region reaches: with a tallest of 64, one starting at y 100
    // ends by y 164.
    tallestRegion_ = 0;
    for (const SDL_Rect& r : regions_) tallestRegion_ = std::max(tallestRegion_, r.h);
}

void DrawContext::PushClip(const SDL_Rect& r) {
    SDL_Rect next = r;
    if (!clips_.empty()) {
        SDL_Rect out{0, 0, 0, 0};
        // Clips without overlap become an empty entry instead of being left out, so nested drawing
        // stays hidden and each PopClip still matches its PushClip.
        if (!SDL_IntersectRect(&clips_.back(), &r, &out)) out = SDL_Rect{0, 0, 0, 0};
        next = out;
    }
    clips_.push_back(next);
    ApplyClip();
}

void DrawContext::PopClip() {
    // Popping an empty stack changes nothing; once the last entry is gone, ApplyClip lifts SDL's
    // clip.
    if (!clips_.empty()) clips_.pop_back();
    ApplyClip();
}

void DrawContext::ApplyClip() {
    if (recording_) return;  // each call folds in the clip it is drawn under
    if (clips_.empty()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    SDL_Rect r = clips_.back();
    // An empty clip would mean "no clip" to SDL: keep a one-pixel box outside the frame instead.
    if (r.w <= 0 || r.h <= 0) r = SDL_Rect{-10, -10, 1, 1};
    SDL_RenderSetClipRect(renderer_, &r);
}

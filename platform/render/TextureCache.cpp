/*
 * Keeps two maps whose entries are stamped with the frame they were last used in: one by raster
 * serial for full-size textures and spans, one by serial and size for resampled copies. Get serves
 * the first, GetScaled goes through Scaled to the second, and Exact picks the map that fits the
 * size asked for. EndFrame advances the frame count and evicts by those stamps, so it belongs
 * after the frame's drawing. Pointers handed out stay valid only until EndFrame, Forget or Clear
 * drops their entry.
 */
#include "platform/render/TextureCache.h"

#include <algorithm>
#include <vector>

#include "platform/log/Log.h"
#include "platform/render/Sprite.h"

TextureCache::TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {
    // A null renderer or a failed query leaves software_ false, and then Scaled and Exact return
    // null.
    SDL_RendererInfo info{};
    if (renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0)
        software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

TextureCache::ScaledEntry* TextureCache::Scaled(const Raster& raster, int w, int h) {
    if (!software_ || !raster.surface || w <= 0 || h <= 0) return nullptr;
    const ScaledKey key{raster.serial, w, h};
    auto it = scaled_.find(key);
    if (it != scaled_.end()) {
        it->second.lastUsed = frame_;
        return &it->second;
    }
    SDL_Surface* resized = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!resized) return nullptr;
    // SDL stretches linearly only between 32-bit surfaces of one format, so a raster in a format
    // other than ARGB8888 fails here; nothing is cached and the next call tries again.
    if (SDL_SoftStretchLinear(raster.surface, nullptr, resized, nullptr) != 0) {
        SDL_FreeSurface(resized);
        return nullptr;
    }
    ScaledEntry e;
    e.spans = std::make_unique<SpanPicture>(resized);
    e.lastUsed = frame_;
    e.pixels = size_t(w) * size_t(h);
    scaledPixels_ += e.pixels;
    // unordered_map keeps its elements in place when it rehashes, so this pointer survives later
    // insertions.
    return &scaled_.emplace(key, std::move(e)).first->second;
}

SDL_Texture* TextureCache::GetScaled(const Raster& raster, int w, int h) {
    ScaledEntry* e = Scaled(raster, w, h);
    if (!e) return nullptr;
    if (!e->texture) {
        e->texture = SDL_CreateTextureFromSurface(renderer_, e->spans->Surface());
        if (e->texture) SDL_SetTextureBlendMode(e->texture, SDL_BLENDMODE_BLEND);
    }
    return e->texture;
}

const SpanPicture* TextureCache::Exact(const Raster& raster, int w, int h) {
    if (!software_ || !raster.surface) return nullptr;
    if (raster.surface->w != w || raster.surface->h != h) {
        ScaledEntry* e = Scaled(raster, w, h);
        return e ? e->spans.get() : nullptr;
    }
    Entry& e = entries_[raster.serial];
    e.lastUsed = frame_;
    if (!e.spans) {
        // Shared, not copied: the picture's own pixels stay while either holds them.
        ++raster.surface->refcount;
        e.spans = std::make_unique<SpanPicture>(raster.surface);
    }
    return e.spans.get();
}

SDL_Texture* TextureCache::Get(const Raster& raster) {
    if (!raster.surface || !renderer_) return nullptr;
    // An entry may exist without a texture when Exact made it for its spans, so finding the serial
    // is not enough.
    auto it = entries_.find(raster.serial);
    if (it != entries_.end() && it->second.texture) {
        it->second.lastUsed = frame_;
        return it->second.texture;
    }
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, raster.surface);
    if (!t) {
        Log::Errorf("Texture of {}x{} pixels cannot be made: {}", raster.surface->w, raster.surface->h,
                    SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    Entry& e = entries_[raster.serial];
    e.texture = t;
    e.lastUsed = frame_;
    return t;
}

void TextureCache::EndFrame(int keepFrames) {
    ++frame_;
    const size_t budget = ScaledBudget();
    const bool overBudget = scaledPixels_ > budget;
    if (overBudget || frame_ % 60 == 0) {
        // Oldest first until under budget; anything unused for a second goes anyway.
        std::vector<std::pair<long, ScaledKey>> order;
        for (const auto& [k, e] : scaled_) order.push_back({e.lastUsed, k});
        std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& [used, k] : order) {
            // The count has already moved on, so what the frame just ended drew carries frame_ -
            // 1. With frame_ at 120, a copy last used at 59 is 61 old and goes; one used at 119
            // stays even over budget.
            const bool stale = frame_ - used > 60;
            const bool needRoom = scaledPixels_ > budget && used < frame_ - 1;  // never the last frame's
            if (!stale && !needRoom) break;                                     // the rest are newer
            auto it = scaled_.find(k);
            scaledPixels_ -= it->second.pixels;
            Free(it->second);
            scaled_.erase(it);
        }
    }
    if (frame_ % 60 != 0) return;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (frame_ - it->second.lastUsed > keepFrames) {
            Free(it->second);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

size_t TextureCache::ScaledBudget() const {
    int w = 0, h = 0;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    // A 1920x1080 output allows 6,220,800 pixels; 640x480 would give 921,600, so the floor of
    // 1,048,576 applies.
    return std::max(kMinScaledBudget, size_t(std::max(w, 0)) * size_t(std::max(h, 0)) * kScreensKept);
}

// Leaves a copy's pixels counted in scaledPixels_, so callers adjust that total themselves.
void TextureCache::Free(Entry& e) {
    if (e.texture) SDL_DestroyTexture(e.texture);
    e.texture = nullptr;
    e.spans.reset();
}

void TextureCache::Clear() {
    for (auto& [serial, e] : entries_) Free(e);
    entries_.clear();
    for (auto& [key, e] : scaled_) Free(e);
    scaled_.clear();
    scaledPixels_ = 0;
}

void TextureCache::Forget(uint64_t serial) {
    if (auto it = entries_.find(serial); it != entries_.end()) {
        Free(it->second);
        entries_.erase(it);
    }
    for (auto it = scaled_.begin(); it != scaled_.end();) {
        if (it->first.serial == serial) {
            scaledPixels_ -= it->second.pixels;
            Free(it->second);
            it = scaled_.erase(it);
        } else {
            ++it;
        }
    }
}

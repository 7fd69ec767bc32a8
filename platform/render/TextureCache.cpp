#include "platform/render/TextureCache.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/log/Log.h"
#include "platform/render/Sprite.h"

TextureCache::TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_RendererInfo info{};
    if (renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0)
        software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SDL_Texture* TextureCache::GetScaled(const Raster& raster, int w, int h) {
    return GetTinted(raster, w, h, SDL_Color{255, 255, 255, 255});
}

SDL_Texture* TextureCache::GetTinted(const Raster& raster, int w, int h, SDL_Color tint) {
    if (!software_ || !raster.surface || w <= 0 || h <= 0) return nullptr;
    const uint32_t packed = uint32_t(tint.r) << 24 | uint32_t(tint.g) << 16 | uint32_t(tint.b) << 8 | tint.a;
    const ScaledKey key{raster.serial, w, h, packed};
    auto it = scaled_.find(key);
    if (it != scaled_.end()) {
        it->second.lastUsed = frame_;
        return it->second.texture;
    }
    SDL_Surface* resized = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!resized) return nullptr;
    SDL_Texture* t = nullptr;
    const bool same = raster.surface->w == w && raster.surface->h == h &&
                      raster.surface->format->format == SDL_PIXELFORMAT_ARGB8888;
    bool made = false;
    if (same && SDL_LockSurface(raster.surface) == 0) {
        for (int y = 0; y < h; ++y)
            std::memcpy(static_cast<uint8_t*>(resized->pixels) + y * resized->pitch,
                        static_cast<const uint8_t*>(raster.surface->pixels) + y * raster.surface->pitch,
                        size_t(w) * 4);
        SDL_UnlockSurface(raster.surface);
        made = true;
    } else if (!same) {
        made = SDL_SoftStretchLinear(raster.surface, nullptr, resized, nullptr) == 0;
    }
    if (made && packed != 0xFFFFFFFFu && SDL_LockSurface(resized) == 0) {
        // Straight alpha, as SDL modulates: each channel times its tint over 255.
        for (int y = 0; y < h; ++y) {
            auto* row =
                reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(resized->pixels) + y * resized->pitch);
            for (int x = 0; x < w; ++x) {
                const uint32_t p = row[x];
                const uint32_t a = ((p >> 24) * tint.a) / 255, r = (((p >> 16) & 0xFF) * tint.r) / 255;
                const uint32_t g = (((p >> 8) & 0xFF) * tint.g) / 255, b = ((p & 0xFF) * tint.b) / 255;
                row[x] = a << 24 | r << 16 | g << 8 | b;
            }
        }
        SDL_UnlockSurface(resized);
    }
    if (made) t = SDL_CreateTextureFromSurface(renderer_, resized);
    SDL_FreeSurface(resized);
    if (!t) return nullptr;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    ScaledEntry e;
    e.texture = t;
    e.lastUsed = frame_;
    e.pixels = size_t(w) * size_t(h);
    scaledPixels_ += e.pixels;
    scaled_.emplace(key, e);
    return t;
}

SDL_Texture* TextureCache::Get(const Raster& raster) {
    if (!raster.surface || !renderer_) return nullptr;
    auto it = entries_.find(raster.serial);
    if (it != entries_.end()) {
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
    entries_.emplace(raster.serial, Entry{t, frame_});
    return t;
}

void TextureCache::EndFrame(int keepFrames) {
    ++frame_;
    const bool overBudget = scaledPixels_ > kScaledBudget;
    if (overBudget || frame_ % 60 == 0) {
        // Oldest first until under budget; anything unused for a second goes anyway.
        std::vector<std::pair<long, ScaledKey>> order;
        for (const auto& [k, e] : scaled_) order.push_back({e.lastUsed, k});
        std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& [used, k] : order) {
            const bool stale = frame_ - used > 60;
            const bool needRoom =
                scaledPixels_ > kScaledBudget && used < frame_ - 1;  // never the last frame's
            if (!stale && !needRoom) break;                          // the rest are newer
            auto it = scaled_.find(k);
            scaledPixels_ -= it->second.pixels;
            SDL_DestroyTexture(it->second.texture);
            scaled_.erase(it);
        }
    }
    if (frame_ % 60 != 0) return;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (frame_ - it->second.lastUsed > keepFrames) {
            SDL_DestroyTexture(it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::Clear() {
    for (auto& [serial, e] : entries_) SDL_DestroyTexture(e.texture);
    entries_.clear();
    for (auto& [key, e] : scaled_) SDL_DestroyTexture(e.texture);
    scaled_.clear();
    scaledPixels_ = 0;
}

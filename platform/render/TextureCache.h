// One texture per raster serial for one SDL renderer; textures nobody drew for a while are freed.
// A software renderer also keeps copies resampled to the exact size they are drawn at: its own
// scaled blits with blending are several times slower than plain ones. Those copies go after a second
// unused, and the oldest go first beyond a budget, so that a zoom does not pile them up.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>

#include <SDL2/SDL.h>

#include "platform/render/SpanPicture.h"

struct Raster;

class TextureCache {
  public:
    explicit TextureCache(SDL_Renderer* renderer);
    ~TextureCache() { Clear(); }
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    SDL_Texture* Get(const Raster& raster);
    // The raster resampled to `w` x `h` (software renderers only; none elsewhere).
    SDL_Texture* GetScaled(const Raster& raster, int w, int h);
    // The raster at exactly `w` x `h` (resampled unless it has that size) as runs a software frame
    // draws straight into its pixels (software renderers only; none elsewhere).
    const SpanPicture* Exact(const Raster& raster, int w, int h);
    bool Software() const { return software_; }
    // Frees what was not used in the last `frames` calls of EndFrame.
    void EndFrame(int keepFrames = 300);
    void Clear();
    // Frees everything kept for one raster.
    void Forget(uint64_t serial);
    size_t Size() const { return entries_.size() + scaled_.size(); }

  private:
    struct Entry {
        SDL_Texture* texture = nullptr;  // made when first asked for
        std::unique_ptr<SpanPicture> spans;
        long lastUsed = 0;
    };
    struct ScaledKey {
        uint64_t serial;
        int w, h;
        bool operator==(const ScaledKey&) const = default;
    };
    struct ScaledHash {
        size_t operator()(const ScaledKey& k) const {
            return std::hash<uint64_t>()(k.serial * 0x9E3779B97F4A7C15ull ^ (uint64_t(k.w) << 32) ^
                                         uint64_t(k.h));
        }
    };
    struct ScaledEntry : Entry {
        size_t pixels = 0;
    };
    // Resampled copies are kept for a few screens' worth of pixels beyond what the last frame drew: a
    // picture scaled by a tween is a new size each frame, and those would otherwise pile up until stale.
    static constexpr size_t kScreensKept = 3;
    static constexpr size_t kMinScaledBudget = 1u << 20;  // pixels
    size_t ScaledBudget() const;
    static void Free(Entry& e);
    ScaledEntry* Scaled(const Raster& raster, int w, int h);

    SDL_Renderer* renderer_;
    bool software_ = false;
    std::unordered_map<uint64_t, Entry> entries_;
    std::unordered_map<ScaledKey, ScaledEntry, ScaledHash> scaled_;
    size_t scaledPixels_ = 0;
    long frame_ = 0;
};

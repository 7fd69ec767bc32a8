// A picture asset: an SVG or PNG file under the assets folder ("Sprites/Test/star.svg"), or a colour
// emoji glyph of the Noto font ("emoji:1F3A9"). Loading never needs a renderer: it checks that the
// file exists and reads its natural pixel size. Pixels are made at first draw, at about the size the
// picture is drawn (SVG is rasterised per size bucket, others are resampled), and kept per bucket.
// A picture that cannot be had logs one error line, once, and draws nothing.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/RasterWorker.h"
#include "platform/render/Sha256.h"

struct SDL_Surface;

// Pixels in the renderer's common format (ARGB8888) with a serial unique to this content, so that
// each renderer can keep one texture per raster. `opaque`: no pixel lets anything beneath show.
struct Raster {
    SDL_Surface* surface = nullptr;
    uint64_t serial = 0;
    bool opaque = false;
};

// Whether every pixel of an ARGB8888 surface has full alpha.
bool AllOpaque(const SDL_Surface* surface);
// Whether every pixel of an ARGB8888 surface is the same.
bool AllOneColour(const SDL_Surface* surface);

uint64_t NextRasterSerial();

class Sprite {
  public:
    enum class Kind : uint8_t { Svg, Png, Emoji };

    ~Sprite();
    Sprite(const Sprite&) = delete;
    Sprite& operator=(const Sprite&) = delete;

    // Through the asset cache.
    static std::shared_ptr<Sprite> Load(const std::string& path);
    // A fresh sprite outside the cache (the loader, tests); never none: an unusable one is !Valid().
    static std::shared_ptr<Sprite> Open(const std::string& path);

    const std::string& AssetPath() const { return path_; }
    Kind GetKind() const { return kind_; }
    // Natural size in pixels (an SVG's width and height, else its viewBox; a PNG's pixels; 136 x 128
    // for an emoji).
    glm::vec2 PixelSize() const { return size_; }
    // Drawn size in world units at pixelsPerUnit pixels a unit.
    glm::vec2 WorldSize() const { return size_ / pixelsPerUnit; }
    // False when the file was missing or unreadable, or its pixels could not be made.
    bool Valid() const { return valid_; }

    glm::vec2 pivot{0.5f, 0.5f};  // fraction of the size from the bottom-left corner
    float pixelsPerUnit = 100.0f;

    // The pixels with about `longSide` pixels along the longer side (rounded up to a size bucket, or
    // those of a bucket up to half as large again already made); none when the picture is broken.
    // Cached per bucket.
    Raster Pixels(float longSide);
    // The bucket a long side falls in: steps of at most an eighth of the size, from 8 up to 4096.
    static int Bucket(float longSide);
    // Rasters made so far in this process, every sprite and bucket (for checks that a frame made none).
    static uint64_t RastersMade();
    // While a deadline is set, a preparation spreads its work over frames: past the deadline a raster
    // not made yet is not made, and with a worker an SVG not in the picture cache is made on it; Pixels
    // then gives none and counts it as put off. 0: none (pictures are made when asked for).
    static void SetRasterDeadline(double steadySeconds, RasterWorker* worker = nullptr);
    static uint64_t RastersPutOff();
    static double SteadySeconds();
    size_t CachedBuckets() const { return rasters_.size(); }
    // Frees the cached pixels (the sprite stays usable).
    void DropPixels();

  private:
    Sprite() = default;
    Raster Make(int bucket);
    // Takes the worker's picture for `bucket` (waiting for it if need be).
    Raster Adopt(int bucket);
    // Keeps a raster just made for `bucket` (none is not kept) and counts it.
    Raster Keep(int bucket, Raster r);
    std::pair<int, int> Dimensions(int bucket) const;
    void Fail(const std::string& why);

    std::string path_;
    std::string file_;
    Kind kind_ = Kind::Svg;
    uint32_t codepoint_ = 0;
    glm::vec2 size_{0.0f};
    bool valid_ = false;
    bool failedLogged_ = false;
    bool uniformChecked_ = false;     // whether it was looked at for being one flat colour
    bool uniform_ = false;            // one flat colour: its one raster serves every size
    std::vector<char> svgText_;       // read once, rasterised per bucket
    SDL_Surface* natural_ = nullptr;  // PNG and emoji pixels at their own size
    std::map<int, Raster> rasters_;
    std::shared_ptr<const std::vector<char>> svgShared_;  // svgText_, for the worker
    struct Pending {
        std::shared_ptr<RasterWorker::Job> job;
        std::optional<Sha256::Digest> key;  // the picture cache's, kept for the store once it is made
    };
    std::map<int, Pending> pending_;
};

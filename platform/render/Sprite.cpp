/*
 * Opens a picture by path (SVG, PNG or emoji code point), reading only its size at first, and
 * makes its pixels when a drawn size is asked for. Sizes are rounded up to buckets, and each
 * raster made is held by its bucket until the pixels are dropped. A request is met from the held
 * rasters, then from the picture cache, and only then by rasterising. While a preparation deadline
 * is set, work that does not fit is put off and counted, and SVGs go to a worker whose results are
 * adopted by a later request. A failed sprite stays usable but yields empty rasters.
 */
#include "platform/render/Sprite.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <iterator>
#include <optional>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include "platform/content/Assets.h"
#include "platform/content/FileRead.h"
#include "platform/content/Resources.h"
#include "platform/log/Log.h"
#include "platform/render/EmojiStyle.h"
#include "platform/render/FontCache.h"
#include "platform/render/PictureCache.h"
#include "platform/render/SpriteAssets.h"
#include "platform/render/SvgGuard.h"

namespace fs = std::filesystem;

namespace {

constexpr glm::vec2 kEmojiSize{136.0f, 128.0f};
constexpr int kEmojiFontSize = 109;

// Runs at static initialisation: the comma discards the call's result and leaves true, so the
// variable exists only to get the loader registered.
[[maybe_unused]] const bool registered =
    (Assets::RegisterLoader<Sprite>([](const std::string& path) { return Sprite::Open(path); }), true);

// Takes over `s`: it is either returned as it is or freed after conversion, so the caller must go
// on with the result alone. Null passes through, which lets a failed load and a failed conversion
// share one check.
SDL_Surface* ToArgb(SDL_Surface* s) {
    if (!s) return nullptr;
    if (s->format->format == SDL_PIXELFORMAT_ARGB8888) return s;
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    return c;
}

// The emoji font stays open for the run (closed at exit with the UI fonts): glyphs are rendered once
// per sprite anyway.
TTF_Font* EmojiFont() {
    // One attempt for the whole run: a failed opening is remembered as null and not tried again
    // for each emoji.
    static TTF_Font* font = nullptr;
    static bool tried = false;
    if (!tried) {
        tried = true;
        if (FontCache::EnsureTtf()) {
            font = TTF_OpenFont(SpriteAssets::EmojiFontFile(), kEmojiFontSize);
            FontCache::KeepOpen(font);
        }
    }
    return font;
}

// What a rasterised picture is made from, so that it can come from the picture cache: the SVG text and
// the rasteriser's version, or the code point, the font file and the emoji look. None for a PNG, whose
// decoding costs about what reading a cache entry would.
std::optional<PictureCache::Key> PictureKey(Sprite::Kind kind, const std::vector<char>& svg,
                                            uint32_t codepoint, const std::string& file, int w, int h) {
    Sha256 key;
    const SDL_version* image = IMG_Linked_Version();
    if (kind == Sprite::Kind::Svg) {
        key.Add("svg").AddNumber(uint64_t(image->major) << 16 | image->minor << 8 | image->patch);
        // The length goes in before the bytes, so the end of the text cannot be mistaken for the
        // numbers that follow it.
        key.AddNumber(svg.size()).Add(svg.data(), svg.size());
    } else if (kind == Sprite::Kind::Emoji) {
        std::error_code sizeError, timeError;
        const auto size = fs::file_size(file, sizeError);
        const auto time = fs::last_write_time(file, timeError);
        // Without the font's size and time a changed font could not be told from the old one, so
        // the picture gets no key and is made afresh.
        if (sizeError || timeError) return std::nullopt;
        const EmojiStyle::Options look;
        key.Add("emoji").AddNumber(codepoint).Add(file).AddNumber(size);
        key.AddNumber(uint64_t(time.time_since_epoch().count())).AddNumber(uint64_t(kEmojiFontSize));
        key.AddNumber(uint64_t(EmojiStyle::kVersion))
            .AddNumber(uint64_t(look.scale))
            .AddNumber(uint64_t(look.tones));
        key.Add(&look.outline, sizeof look.outline).Add(&look.outlineColor, sizeof look.outlineColor);
    } else {
        return std::nullopt;
    }
    return key.AddNumber(uint64_t(w)).AddNumber(uint64_t(h)).Finish();
}

}  // namespace

// ANDs a row's pixels together, so the top byte stays 0xFF only if every alpha is 0xFF; a single
// 0x80 leaves 0x80. Null and other formats count as not opaque.
bool AllOpaque(const SDL_Surface* s) {
    if (!s || s->format->format != SDL_PIXELFORMAT_ARGB8888) return false;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) +
                                                          size_t(y) * size_t(s->pitch));
        Uint32 all = 0xFF000000u;
        for (int x = 0; x < s->w; ++x) all &= row[x];
        if ((all & 0xFF000000u) != 0xFF000000u) return false;
    }
    return true;
}

static std::atomic<uint64_t> rastersMade{0};
// Drawing runs on the main thread: these two are only read and written there.
static double rasterDeadline = 0.0;
// Grows whenever Pixels returns empty for want of time or of a finished job; comparing it before
// and after a preparation shows whether pictures were left.
static uint64_t rastersPutOff = 0;
static RasterWorker* rasterWorker = nullptr;

// Compares whole pixels, alpha included, so an entirely clear picture with equal pixels counts
// too. An empty surface has no first pixel to compare with and gives false.
bool AllOneColour(const SDL_Surface* s) {
    if (!s || s->format->format != SDL_PIXELFORMAT_ARGB8888 || s->w <= 0 || s->h <= 0) return false;
    const Uint32 first = *static_cast<const Uint32*>(s->pixels);
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) +
                                                          size_t(y) * size_t(s->pitch));
        for (int x = 0; x < s->w; ++x)
            if (row[x] != first) return false;
    }
    return true;
}

uint64_t NextRasterSerial() {
    static std::atomic<uint64_t> next{1};
    return next++;
}

// natural_ is freed only here; DropPixels leaves it, so that later sizes can be resampled without
// decoding or styling again.
Sprite::~Sprite() {
    DropPixels();
    if (natural_) SDL_FreeSurface(natural_);
}

std::shared_ptr<Sprite> Sprite::Load(const std::string& path) {
    return Assets::Load<Sprite>(path);
}

// The result is never null: on failure it is a sprite with valid_ unset and the reason logged. No
// pixels are made here, so damage that the size check does not notice shows up only in Make.
std::shared_ptr<Sprite> Sprite::Open(const std::string& path) {
    std::shared_ptr<Sprite> s(new Sprite());
    s->path_ = path;
    if (SpriteAssets::ParseEmoji(path, s->codepoint_)) {
        s->kind_ = Kind::Emoji;
        s->file_ = SpriteAssets::EmojiFontFile();
        s->size_ = kEmojiSize;
        std::error_code ec;
        if (!fs::exists(s->file_, ec)) {
            s->Fail("the emoji font is missing");
            return s;
        }
        s->valid_ = true;
        return s;
    }
    // ParseEmoji has already refused this path; stopping here keeps it from being looked up as a
    // file.
    if (path.rfind("emoji:", 0) == 0) {
        s->Fail("not an emoji code point");
        return s;
    }
    const fs::path p(path);
    s->file_ = p.is_absolute() ? path : (fs::path(Resources::Root()) / p).string();
    const std::string ext = p.extension().string();
    std::string error;
    std::error_code ec;
    if (ext == ".svg") {
        std::string text;
        if (!FileRead::ReadAll(s->file_, FileRead::kSvgBytes, text, error)) {
            s->Fail(error == "not found" ? "file not found" : error);
        } else if (!SpriteAssets::SvgSize(text, s->size_, error)) {
            s->Fail(error);
        } else if (!SvgGuard::Check(text, error)) {
            s->Fail(error);  // never handed to the SVG reader
        } else {
            s->kind_ = Kind::Svg;
            s->svgText_.assign(text.begin(), text.end());
            s->valid_ = true;
        }
    } else if (!fs::is_regular_file(s->file_, ec)) {
        s->Fail("file not found");
    } else if (ext == ".png") {
        s->kind_ = Kind::Png;
        if (!SpriteAssets::PngSize(s->file_, s->size_, error))
            s->Fail(error);
        else
            s->valid_ = true;
    } else {
        s->Fail("not an .svg or .png file");
    }
    return s;
}

// Clears valid_ every time but logs once per sprite. From then on Pixels returns empty for all
// sizes, even those already held.
void Sprite::Fail(const std::string& why) {
    valid_ = false;
    if (failedLogged_) return;
    failedLogged_ = true;
    Log::Errorf("Sprite \"{}\": {}", path_, why);
}

int Sprite::Bucket(float longSide) {
    // Written as a negation so that NaN, too, ends in the smallest bucket.
    if (!(longSide > 8.0f)) return 8;
    if (longSide >= 4096.0f) return 4096;
    const int m = int(std::ceil(longSide));
    int power = 1;
    while (power * 2 <= m) power *= 2;
    // Steps are an eighth of the power of two at or below the size: 300 has power 256 and step 32,
    // giving 320, and 1000 has power 512 and step 64, giving 1024. Small changes of size thus
    // share one raster.
    const int step = std::max(1, power / 8);
    return std::min(4096, (m + step - 1) / step * step);
}

Raster Sprite::Pixels(float longSide) {
    if (!valid_) return {};
    const int bucket = Bucket(longSide);
    // The same bucket, or a finer one drawn a little smaller: a picture that shrinks as it zooms away
    // keeps the pixels it has instead of being rasterised again at every step.
    auto it = rasters_.lower_bound(bucket);
    // Accepts up to one and a half times the wanted bucket: for 320, a raster of up to 480 will
    // do.
    if (it != rasters_.end() && it->first * 2 <= bucket * 3) return it->second;
    if (uniform_ && !rasters_.empty()) return rasters_.begin()->second;
    const bool spreading = rasterDeadline > 0.0;
    if (auto job = pending_.find(bucket); job != pending_.end()) {
        // Being made on the worker: a preparation waits for it a frame at a time; a frame that
        // draws it takes it now, waiting if need be.
        if (spreading && (!job->second.job->Done() || SteadySeconds() > rasterDeadline)) {
            ++rastersPutOff;
            return {};
        }
        return Adopt(bucket);
    }
    if (spreading && SteadySeconds() > rasterDeadline) {
        ++rastersPutOff;
        return {};
    }
    // A picture of one flat colour (a backdrop stretched over the screen) looks the same at any size:
    // found at its own small size before rasterising it large, it is kept at that size.
    if (kind_ == Kind::Svg && !uniformChecked_ && float(bucket) > 2.0f * std::max(size_.x, size_.y)) {
        // Set before the outcome is known, so a picture of several colours is tested once and not
        // at every new size. A 100 x 50 SVG is tested when a bucket above 200 is wanted, at its
        // own bucket of 104.
        uniformChecked_ = true;
        const int own = Bucket(std::max(size_.x, size_.y));
        if (rasters_.find(own) == rasters_.end()) {
            Raster small = Keep(own, Make(own));
            if (small.surface) {
                if (AllOneColour(small.surface)) {
                    uniform_ = true;
                    return small;
                }
            }
        }
    }
    if (spreading && rasterWorker && kind_ == Kind::Svg) {
        const auto [w, h] = Dimensions(bucket);
        const auto key = PictureKey(kind_, svgText_, codepoint_, file_, w, h);
        // Looked up before a job is submitted, so a picture the cache holds is there at once and
        // needs no worker.
        if (SDL_Surface* cached = key ? PictureCache::Shared().Find(*key) : nullptr)
            return Keep(bucket, Raster{cached, NextRasterSerial(), AllOpaque(cached)});
        // Copied once and shared by this sprite's jobs, so their text does not hang on the
        // lifetime of svgText_.
        if (!svgShared_) svgShared_ = std::make_shared<const std::vector<char>>(svgText_);
        pending_.emplace(bucket, Pending{rasterWorker->Submit(svgShared_, w, h), key});
        ++rastersPutOff;
        return {};
    }
    return Keep(bucket, Make(bucket));
}

// The map owns the surface from here, and the returned raster merely points to it. The bucket must
// not be held yet: emplace would keep the old entry and leave the new surface without an owner. A
// failed raster is not recorded.
Raster Sprite::Keep(int bucket, Raster r) {
    if (r.surface) {
        rasters_.emplace(bucket, r);
        ++rastersMade;
    }
    return r;
}

Raster Sprite::Adopt(int bucket) {
    // Copied out first, because erasing the entry destroys the original while its job and key are
    // still needed.
    const Pending pending = pending_.at(bucket);
    pending_.erase(bucket);
    SDL_Surface* out = pending.job->Take();
    // Unreadable, or the worker stopped before it: made here, which says why if it fails again.
    if (!out) return Keep(bucket, Make(bucket));
    if (pending.key) PictureCache::Shared().Store(*pending.key, out);
    return Keep(bucket, Raster{out, NextRasterSerial(), AllOpaque(out)});
}

// The longer side becomes the bucket and the other keeps the proportion: 136 x 128 at bucket 320
// gives 320 x 301. At least 1 pixel remains, so a very thin picture still has a surface.
std::pair<int, int> Sprite::Dimensions(int bucket) const {
    const float k = float(bucket) / std::max(size_.x, size_.y);
    return {std::max(1, int(std::lround(size_.x * k))), std::max(1, int(std::lround(size_.y * k)))};
}

uint64_t Sprite::RastersMade() {
    return rastersMade.load();
}

// Zero or less ends the spreading and lets go of the worker as well; Pixels then makes what it is
// asked for at once.
void Sprite::SetRasterDeadline(double steadySeconds, RasterWorker* worker) {
    rasterDeadline = steadySeconds;
    rasterWorker = steadySeconds > 0.0 ? worker : nullptr;
}

uint64_t Sprite::RastersPutOff() {
    return rastersPutOff;
}

// A steady clock, so a change of the system time cannot move the deadline. Deadlines must be taken
// from this same clock.
double Sprite::SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Makes one raster, which the caller must own. SVGs are rasterised directly at the wanted size;
// PNGs and emoji are resampled from natural_, which is made at the first need and reused for other
// sizes.
Raster Sprite::Make(int bucket) {
    const auto [w, h] = Dimensions(bucket);
    const auto key = PictureKey(kind_, svgText_, codepoint_, file_, w, h);
    SDL_Surface* out = key ? PictureCache::Shared().Find(*key) : nullptr;
    const bool cached = out != nullptr;
    if (cached) {
        // rasterised by an earlier run
    } else if (kind_ == Kind::Svg) {
        // The stream reads svgText_ in place, without a copy. The SVG loader leaves it open, so it
        // is closed here whether or not loading worked.
        SDL_RWops* rw = SDL_RWFromConstMem(svgText_.data(), int(svgText_.size()));
        out = ToArgb(IMG_LoadSizedSVG_RW(rw, w, h));
        SDL_RWclose(rw);
        if (!out) {
            Fail(std::string("cannot be rasterised: ") + IMG_GetError());
            return {};
        }
    } else {
        if (!natural_) {
            if (kind_ == Kind::Png) {
                natural_ = ToArgb(IMG_Load(file_.c_str()));
                if (!natural_) {
                    Fail(std::string("unreadable PNG: ") + IMG_GetError());
                    return {};
                }
            } else {
                TTF_Font* font = EmojiFont();
                if (!font || !TTF_GlyphIsProvided32(font, codepoint_)) {
                    Fail(font ? "no such glyph in the emoji font" : "the emoji font cannot be opened");
                    return {};
                }
                SDL_Surface* glyph =
                    ToArgb(TTF_RenderGlyph32_Blended(font, codepoint_, SDL_Color{255, 255, 255, 255}));
                if (!glyph) {
                    Fail(std::string("the glyph cannot be rendered: ") + TTF_GetError());
                    return {};
                }
                // Flat tones and a dark outline, like the drawn scenes they stand in.
                natural_ = EmojiStyle::Apply(glyph);
                SDL_FreeSurface(glyph);
                if (!natural_) {
                    Fail("the glyph cannot be styled");
                    return {};
                }
            }
        }
        if (natural_->w == w && natural_->h == h) {
            // A duplicate even at equal size: DropPixels frees the raster and the destructor frees
            // natural_, so one shared surface would be freed twice.
            out = SDL_DuplicateSurface(natural_);
        } else {
            out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
            // The stretch needs both surfaces in the same 32-bit format, which ToArgb sees to for
            // PNGs. On failure the half-made surface is freed and nulled, so the check below
            // covers both steps.
            if (out && SDL_SoftStretchLinear(natural_, nullptr, out, nullptr) != 0) {
                SDL_FreeSurface(out);
                out = nullptr;
            }
        }
        if (!out) {
            Fail(std::string("cannot be resampled: ") + SDL_GetError());
            return {};
        }
    }
    // Failures have returned by now, so only a complete, newly made picture is stored.
    if (key && !cached) PictureCache::Shared().Store(*key, out);
    return Raster{out, NextRasterSerial(), AllOpaque(out)};
}

// Rasters handed out earlier point to surfaces freed here and must no longer be used. Waiting jobs
// are forgotten, and the one-colour test may run again.
void Sprite::DropPixels() {
    for (auto& [bucket, r] : rasters_) SDL_FreeSurface(r.surface);
    rasters_.clear();
    pending_.clear();
    uniformChecked_ = uniform_ = false;
}

/*
 * Draws a translated text as one tinted quad. DrawUI finds the pixels per canvas unit, DrawnSize
 * turns that into a font size and wrap width, and Render returns a raster for them: the current
 * one, one set aside for another size, or a new one. Shown supplies the string to these steps and
 * caches its translation. The text owns its surfaces and hands out plain copies of the handle, so
 * a Raster from Render is valid until a later Render frees it or the Text is destroyed.
 */
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include "platform/content/TypeRegistry.h"
#include "platform/i18n/Language.h"
#include "platform/i18n/Message.h"
#include "platform/render/DrawContext.h"
#include "platform/render/FontCache.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextFit.h"

void Text::Describe(TypeBuilder<Text>& t) {
    t.Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize)
        .Field("fontStyle", &Text::fontStyle)
        .Field("alignment", &Text::alignment)
        .Field("wrap", &Text::wrap)
        .Field("bestFit", &Text::bestFit)
        .Field("minFontSize", &Text::minFontSize)
        .Field("translate", &Text::translate);
    DescribeBase(t);
}
SLOTFIT_COMPONENT(Text);

Text::~Text() {
    DropRaster();
}

void Text::DropRaster() {
    if (raster_.surface) SDL_FreeSurface(raster_.surface);
    raster_ = {};
    for (SizedRaster& r : otherSizes_) SDL_FreeSurface(r.raster.surface);
    otherSizes_.clear();
}

// The format is held by pointer, so its characters must outlive its use here. args has been moved
// from by the time the English form is made, so args_ is what gets formatted.
void Text::SetFormat(const Message& format, std::vector<std::string> args) {
    format_ = format.english;
    args_ = std::move(args);
    formattedEnglish_ = format.English(args_);
    text = formattedEnglish_;
}

const std::string& Text::Shown() const {
    if (shownGeneration_ == Language::Generation() && shownFor_ == text) return shown_;
    shownGeneration_ = Language::Generation();
    shownFor_ = text;
    // A format applies while the text is still what it made; a text set since is translated whole.
    if (!translate)
        shown_ = text;
    else if (format_ && text == formattedEnglish_)
        shown_ = Language::Format(Language::Translate(format_), args_);
    else
        shown_ = Language::Translate(text);
    return shown_;
}

namespace {
constexpr size_t kOtherSizesKept = 12;
}  // namespace

namespace {
// Relies on the enum listing three columns per row: MiddleRight is 5, so its column is 5 % 3 = 2
// and its row 5 / 3 = 1.
int Column(TextAlignment a) {
    return int(a) % 3;  // 0 left, 1 centre, 2 right
}
int Row(TextAlignment a) {
    return int(a) / 3;  // 0 upper, 1 middle, 2 lower
}
}  // namespace

Raster Text::Render(int pixelSize, int wrapPixels) {
    const std::string& text = Shown();
    if (text.empty() || pixelSize <= 0) {
        DropRaster();
        renderedText_.clear();
        return {};
    }
    const bool sameText =
        renderedText_ == text && renderedAlign_ == Column(alignment) && renderedStyle_ == fontStyle;
    if (raster_.surface && sameText && renderedSize_ == pixelSize && renderedWrap_ == wrapPixels)
        return raster_;
    if (sameText && raster_.surface) {
        // Only the size changed: keep this one for a step back.
        otherSizes_.push_back({renderedSize_, renderedWrap_, raster_});
        raster_ = {};
        auto kept = std::find_if(otherSizes_.begin(), otherSizes_.end(), [&](const SizedRaster& r) {
            return r.size == pixelSize && r.wrap == wrapPixels;
        });
        // Ownership moves from the list to raster_, so the entry is erased without freeing its
        // surface. Text, column and style already match.
        if (kept != otherSizes_.end()) {
            raster_ = kept->raster;
            otherSizes_.erase(kept);
            renderedSize_ = pixelSize;
            renderedWrap_ = wrapPixels;
            return raster_;
        }
        // The front entry was set aside longest ago; at most 12 stay.
        if (otherSizes_.size() > kOtherSizesKept) {
            SDL_FreeSurface(otherSizes_.front().raster.surface);
            otherSizes_.erase(otherSizes_.begin());
        }
    } else {
        // Sizes set aside belong to the old text, column or style. This branch also runs after a
        // failed render, when raster_ is empty.
        DropRaster();
    }
    // Noted before rendering, but a failure leaves raster_ without a surface, so the next call
    // tries again.
    renderedText_ = text;
    renderedSize_ = pixelSize;
    renderedWrap_ = wrapPixels;
    renderedAlign_ = Column(alignment);
    renderedStyle_ = fontStyle;
    TTF_Font* font = FontCache::Get(fontStyle, pixelSize);
    if (!font) return {};
    static const int aligns[3] = {TTF_WRAPPED_ALIGN_LEFT, TTF_WRAPPED_ALIGN_CENTER, TTF_WRAPPED_ALIGN_RIGHT};
    TTF_SetFontWrappedAlign(font, aligns[Column(alignment)]);
    // White, tinted when drawn: a colour or alpha change needs no new pixels.
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                    Uint32(std::max(0, wrapPixels)));
    if (!s) return {};
    if (s->format->format != SDL_PIXELFORMAT_ARGB8888) {
        // Conversion makes a new surface, so the first is freed whether or not it worked; c may be
        // null, hence the check below.
        SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(s);
        s = c;
    }
    if (!s) return {};
    raster_ = Raster{s, NextRasterSerial()};
    return raster_;
}

glm::vec2 Text::PreferredSize() const {
    const std::string& text = Shown();
    // fontSize is used as pixels here, one to a canvas unit, so the result needs no scaling.
    TTF_Font* font = FontCache::Get(fontStyle, fontSize);
    if (!font || text.empty()) return glm::vec2(0.0f);
    int width = 0, lines = 0;
    size_t start = 0;
    // The test includes the end of the text so that a trailing newline counts: a letter and a
    // newline make two lines, the second empty.
    while (start <= text.size()) {
        const size_t end = text.find('\n', start);
        const std::string line =
            text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        int w = 0, h = 0;
        TTF_SizeUTF8(font, line.c_str(), &w, &h);
        width = std::max(width, w);
        ++lines;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return {float(width), float(lines * TTF_FontLineSkip(font))};
}

std::pair<int, int> Text::DrawnSize(float k) {
    const RectTransform* rt = rectTransform();
    const UIRect r = rt ? rt->Rect() : UIRect{};
    // With k 1.5, size 40 becomes 60; a width of 101 gives 151.5, rounded down to 151 so lines
    // stay inside. A missing or tiny rectangle still gets width 1, as 0 would mean no wrapping.
    const int pixelSize = int(std::lround(float(fontSize) * k));
    const int width = std::max(1, int(std::floor(r.width * k)));
    if (!bestFit) return {pixelSize, wrap ? width : 0};
    const std::string& text = Shown();
    FitKey key{text,      fontStyle,
               pixelSize, int(std::lround(float(minFontSize) * k)),
               width,     std::max(1, int(std::floor(r.height * k)))};
    if (!(key == fitKey_)) {
        const TextFit fit = TextFit::Choose(fontStyle, text, key.size, key.minSize, key.width, key.height);
        // Moved after Choose has read it. The width goes with the size even when one line fits, so
        // bestFit overrides wrap.
        fitKey_ = std::move(key);
        fitSize_ = {fit.pixelSize, width};
    }
    return fitSize_;
}

void Text::DrawUI(DrawContext& ctx, float groupAlpha) {
    const glm::vec4 c = DrawColor(groupAlpha);
    const RectTransform* rt = rectTransform();
    if (c.a <= 0.0f || Shown().empty() || !rt) return;
    const UIRect r = rt->Rect();
    const glm::mat4 m = transform().LocalToWorldMatrix();
    // Target pixels per local unit, from the drawn length of the local x axis.
    const float k = glm::length(glm::vec2(m[0])) * ctx.PixelScale();
    if (k <= 1e-4f) return;
    const auto [pixelSize, wrapPixels] = DrawnSize(k);
    const Raster raster = Render(pixelSize, wrapPixels);
    if (!raster.surface) return;
    const glm::vec2 size = glm::vec2(float(raster.surface->w), float(raster.surface->h)) / k;
    const int col = Column(alignment), row = Row(alignment);
    const float x = col == 0 ? r.x : col == 1 ? r.x + (r.width - size.x) * 0.5f : r.x + r.width - size.x;
    // y points up, so upper rows align to r.y + r.height. For the middle row, a rectangle from -50
    // with height 100 and text 40 high starts at -50 + 30 = -20.
    const float y = row == 0 ? r.y + r.height - size.y : row == 1 ? r.y + (r.height - size.y) * 0.5f : r.y;
    auto toPixel = [&](float lx, float ly) {
        glm::vec2 p = ctx.CanvasToPixel(glm::vec2(m * glm::vec4(lx, ly, 0.0f, 1.0f)));
        return p;
    };
    // Surface rows run downwards, so texture row 0 goes with the upper edge.
    QuadCorner q[4] = {{toPixel(x, y + size.y), {0, 0}},
                       {toPixel(x + size.x, y + size.y), {1, 0}},
                       {toPixel(x + size.x, y), {1, 1}},
                       {toPixel(x, y), {0, 1}}};
    // Whole pixels keep the glyphs sharp when the text is not rotated.
    const glm::vec2 snap = glm::round(q[0].pixel) - q[0].pixel;
    // One shift for all four corners moves the quad without stretching it.
    for (auto& corner : q) corner.pixel += snap;
    ctx.DrawQuad(raster, q, c);
}

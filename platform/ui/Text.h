// A text in its rectangle, drawn with SDL2_ttf in Quicksand (or DejaVu Sans when that is missing),
// wrapped to the rectangle's width and placed by `alignment`. fontSize is in canvas units; the text
// is rendered at the pixel size it is drawn at, and kept until its text, size or font change (colour
// and alpha are applied when drawn). Texts are no ray-cast targets unless content says so: a label on
// a button leaves the tap to the button's image. With bestFit, a text too long for its rectangle shrinks
// to fit on one line, down to minFontSize, and past that wraps inside it (TextFit).
// `text` is the English source; what is drawn is its translation in the current language (Language),
// looked up again when the language changes, so every live text follows a switch at once.
#pragma once

#include "platform/render/FontCache.h"

#include "platform/content/EnumNames.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/render/Sprite.h"
#include "platform/ui/Graphic.h"

template <typename T>
class TypeBuilder;
struct SDL_Surface;

enum class TextAlignment : int {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

class Message;

class Text : public Graphic {
  public:
    std::string text;
    int fontSize = 40;
    FontStyle fontStyle = FontStyle::Normal;
    TextAlignment alignment = TextAlignment::MiddleCenter;
    bool wrap = true;
    bool bestFit = false;
    int minFontSize = 10;
    // False for a text that is no sentence of the game's (a language's own name, a number).
    bool translate = true;

    Text() { raycastTarget = false; }
    ~Text() override;
    static void Describe(TypeBuilder<Text>& t);

    void SetText(const std::string& value) { text = value; }
    // A text built from numbers: `text` becomes the English form, and the shown one is the format in
    // the current language with the same arguments.
    void SetFormat(const Message& format, std::vector<std::string> args);
    // What is drawn: the translation of `text` (or of the format, arguments put in).
    const std::string& Shown() const;
    // The size the text needs unwrapped, in canvas units.
    glm::vec2 PreferredSize() const;

    void DrawUI(DrawContext& ctx, float groupAlpha) override;
    // The pixel size and wrap width the text is drawn at, `k` pixels to a canvas unit.
    std::pair<int, int> DrawnSize(float k);
    // The rendered lines at `pixelSize` (tests and benchmarks); none for an empty text.
    Raster Render(int pixelSize, int wrapPixels);

  private:
    void DropRaster();
    const char* format_ = nullptr;
    std::vector<std::string> args_;
    std::string formattedEnglish_;
    // The shown text, kept until `text` or the language changes.
    mutable std::string shown_;
    mutable std::string shownFor_;
    mutable uint64_t shownGeneration_ = ~uint64_t(0);
    Raster raster_;
    // The last few sizes (and wrap widths) of the same text: a pulsing or zooming text steps back and
    // forth between neighbouring pixel sizes and finds them here instead of laying the glyphs out again.
    struct SizedRaster {
        int size = 0;
        int wrap = 0;
        Raster raster;
    };
    std::vector<SizedRaster> otherSizes_;
    std::string renderedText_;
    int renderedSize_ = 0;
    int renderedWrap_ = 0;
    int renderedAlign_ = -1;
    FontStyle renderedStyle_ = FontStyle::Normal;
    // The last best fit, so that it is measured again only when what it depends on changes.
    struct FitKey {
        std::string text;
        FontStyle style = FontStyle::Normal;
        int size = 0, minSize = 0, width = 0, height = 0;
        bool operator==(const FitKey&) const = default;
    };
    FitKey fitKey_;
    std::pair<int, int> fitSize_{0, 0};
};

SLOTFIT_ENUM(TextAlignment, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight,
             LowerLeft, LowerCenter, LowerRight);
SLOTFIT_ENUM(FontStyle, Normal, Bold, Light);

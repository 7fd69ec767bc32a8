/*
 * Picks a font size by trying sizes one pixel at a time from large to small. Choose asks LineWidth
 * about single lines first, then WrappedHeight about wrapped ones. The first size that fits is
 * thus the largest tried that does.
 */
#include "platform/ui/TextFit.h"

#include <algorithm>

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

int TextFit::LineWidth(FontStyle style, const std::string& text, int pixelSize) {
    TTF_Font* font = pixelSize > 0 ? FontCache::Get(style, pixelSize) : nullptr;
    int w = 0, h = 0;
    if (!font || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
    return w;
}

namespace {

// The height of the text wrapped at `width`, as SDL_ttf lays it out.
int WrappedHeight(FontStyle style, const std::string& text, int pixelSize, int width) {
    TTF_Font* font = FontCache::Get(style, pixelSize);
    if (!font) return 0;
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                    Uint32(std::max(1, width)));
    if (!s) return 0;
    const int h = s->h;
    SDL_FreeSurface(s);
    return h;
}

}  // namespace

TextFit TextFit::Choose(FontStyle style, const std::string& text, int pixelSize, int minPixelSize,
                        int boxWidth, int boxHeight) {
    // The inner max keeps the upper bound at 1 or more, as clamp needs; a minimum above pixelSize
    // is lowered to it.
    const int smallest = std::clamp(minPixelSize, 1, std::max(1, pixelSize));
    if (text.empty() || pixelSize <= 0) return {pixelSize, false, true};
    if (text.find('\n') == std::string::npos)
        for (int size = pixelSize; size >= smallest; --size)
            if (LineWidth(style, text, size) <= boxWidth) return {size, false, true};
    // A text with a newline comes straight here. With size 40 and minimum 10, one line is tried
    // from 40 to 10, then wrapping from 10 down to 1.
    for (int size = smallest; size >= 1; --size)
        if (WrappedHeight(style, text, size, boxWidth) <= boxHeight) return {size, true, true};
    return {1, true, false};
}

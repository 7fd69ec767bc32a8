// How a text fits a box: at its own size when one line of it fits the width; else at the largest
// smaller size, down to a minimum, at which one line fits; else wrapped within the width, at the
// largest size up to that minimum whose lines fit the height. Sizes and box in pixels of one font.
#pragma once

#include <string>

#include "platform/render/FontCache.h"

struct TextFit {
    int pixelSize = 0;
    bool wrapped = false;  // the text runs over more than one line
    bool fits = false;     // it lies inside the box (false only when even wrapped it does not)

    static TextFit Choose(FontStyle style, const std::string& text, int pixelSize, int minPixelSize,
                          int boxWidth, int boxHeight);
    // The width of the text on one line at that size (0 when no font opens).
    static int LineWidth(FontStyle style, const std::string& text, int pixelSize);
};

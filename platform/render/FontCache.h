// Fonts by style and pixel size, opened once. Quicksand for the UI; DejaVu Sans when a Quicksand file
// is missing (SDL2_ttf does not fall back between fonts by itself).
#pragma once

#include <string>

typedef struct _TTF_Font TTF_Font;

enum class FontStyle : int { Normal = 0, Bold = 1, Light = 2 };

class FontCache {
  public:
    // None (and one error line for the whole run) when no font file can be opened.
    static TTF_Font* Get(FontStyle style, int pixelSize);
    static std::string FileFor(FontStyle style);
    // Opens SDL2_ttf when it is not open yet; false when it cannot be.
    static bool EnsureTtf();
    // A font opened elsewhere for the whole run, closed with the cache's at exit.
    static void KeepOpen(TTF_Font* font);
};

#include "platform/render/FontCache.h"

#include <filesystem>
#include <map>
#include <utility>
#include <vector>

#include <SDL2/SDL_ttf.h>

#include "platform/log/Log.h"

namespace {
constexpr const char* kQuicksand = "/usr/share/fonts/truetype/quicksand/";
constexpr const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/";

// Fonts stay open for the run: sizes are few and opening costs more than keeping. They are closed at
// exit (then SDL2_ttf itself), so a leak checker finds nothing left open.
struct OpenFonts {
    std::map<std::pair<int, int>, TTF_Font*> bySize;
    std::vector<TTF_Font*> others;
    ~OpenFonts() {
        for (auto& [key, font] : bySize)
            if (font) TTF_CloseFont(font);
        for (TTF_Font* font : others)
            if (font) TTF_CloseFont(font);
        if (TTF_WasInit()) TTF_Quit();
    }
};

OpenFonts& Fonts() {
    static OpenFonts fonts;
    return fonts;
}
}  // namespace

void FontCache::KeepOpen(TTF_Font* font) {
    if (font) Fonts().others.push_back(font);
}

bool FontCache::EnsureTtf() {
    Fonts();  // made before SDL2_ttf opens, so it closes after every font is gone
    if (TTF_WasInit()) return true;
    if (TTF_Init() != 0) {
        static bool logged = false;
        if (!logged) Log::Errorf("Text cannot be drawn: {}", TTF_GetError());
        logged = true;
        return false;
    }
    return true;
}

std::string FontCache::FileFor(FontStyle style) {
    // Quicksand has no Regular cut; Medium reads as the normal weight.
    const char* name = style == FontStyle::Bold    ? "Quicksand-Bold.ttf"
                       : style == FontStyle::Light ? "Quicksand-Light.ttf"
                                                   : "Quicksand-Medium.ttf";
    std::string file = std::string(kQuicksand) + name;
    if (std::filesystem::exists(file)) return file;
    return std::string(kDejaVu) + (style == FontStyle::Bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
}

TTF_Font* FontCache::Get(FontStyle style, int pixelSize) {
    if (pixelSize <= 0 || !EnsureTtf()) return nullptr;
    auto& fonts = Fonts().bySize;
    const auto key = std::make_pair(int(style), pixelSize);
    if (auto it = fonts.find(key); it != fonts.end()) return it->second;
    const std::string file = FileFor(style);
    TTF_Font* font = TTF_OpenFont(file.c_str(), pixelSize);
    if (!font) {
        static bool logged = false;
        if (!logged) Log::Errorf("Font \"{}\" cannot be opened: {}", file, TTF_GetError());
        logged = true;
    }
    fonts[key] = font;
    return font;
}

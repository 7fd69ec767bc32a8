// svgpng IN.svg OUT.png SIZE: draws an SVG into a SIZE x SIZE PNG (the picture fitted, centred).
// The build uses it for the desktop icon.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include "platform/render/PngFile.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: svgpng IN.svg OUT.png SIZE\n");
        return 2;
    }
    // Text that is not a number gives 0, which the range check then refuses.
    const int size = std::atoi(argv[3]);
    if (size <= 0 || size > 4096) {
        std::fprintf(stderr, "svgpng: SIZE must be 1 to 4096, got %s\n", argv[3]);
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const std::string svg = text.str();
    // A file that did not open leaves the stream failed; an empty one is caught by its text.
    if (!in || svg.empty()) {
        std::fprintf(stderr, "svgpng: cannot read %s\n", argv[1]);
        return 1;
    }
    // The reader points into svg without copying it, so svg must outlive it.
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), int(svg.size()));
    SDL_Surface* picture = IMG_LoadSizedSVG_RW(rw, size, size);
    // The loader leaves the reader open, so it is closed here whether or not drawing worked.
    SDL_RWclose(rw);
    if (!picture) {
        std::fprintf(stderr, "svgpng: cannot draw %s: %s\n", argv[1], IMG_GetError());
        return 1;
    }
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
    // Copies alpha as it is; blending onto the clear surface would darken half-transparent edges.
    SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_NONE);
    // A 256 x 128 picture in a 256 square lands at y = 64, with clear bands above and below.
    SDL_Rect at{(size - picture->w) / 2, (size - picture->h) / 2, picture->w, picture->h};
    SDL_FillRect(out, nullptr, 0);
    SDL_BlitSurface(picture, nullptr, out, &at);
    SDL_FreeSurface(picture);
    std::string error;
    const bool ok = PngFile::Write(out, argv[2], error);
    SDL_FreeSurface(out);
    if (!ok) {
        std::fprintf(stderr, "svgpng: %s not written: %s\n", argv[2], error.c_str());
        return 1;
    }
    return 0;
}

// Gives a colour emoji glyph the look of the game's drawn art: flat tones instead of glossy gradients
// and a soft dark outline around the shape, like the strokes of the SVG scenes. Works on
// ARGB8888 pixels of one glyph; the picture keeps its frame (the glyph shrinks a little inside it so
// that the outline fits) and comes out `scale` times finer, so that it stays crisp drawn larger.
#pragma once

#include <cstdint>

#include <glm/glm.hpp>

struct SDL_Surface;

class EmojiStyle {
  public:
    // Changes whenever the drawing below does, so that pictures kept from before are made again.
    static constexpr int kVersion = 1;

    struct Options {
        float outline = 5.5f;  // pixels at the glyph's own size
        int scale = 2;         // the result has scale times the glyph's pixels along each side
        glm::vec3 outlineColor{0x5a / 255.0f, 0x3d / 255.0f, 0x2b / 255.0f};
        int tones = 6;  // lightness steps per colour; 0: keep shading
    };

    // A new surface, scale times the glyph's size, with the style applied; none when `glyph` is none or not
    // ARGB8888.
    static SDL_Surface* Apply(const SDL_Surface* glyph, const Options& options);
    static SDL_Surface* Apply(const SDL_Surface* glyph) { return Apply(glyph, Options{}); }
};

// A turned picture drawn straight into a software target: a parallelogram of target pixels (a
// rectangle rotated, sheared or flipped) filled from the picture by nearest sampling, tinted and
// blended as SpanPicture blends. SDL's software renderer draws such quads as two textured triangles
// through a temporary surface per call, which made a screen of tumbling confetti cost milliseconds.
#pragma once

#include <SDL2/SDL.h>
#include <glm/glm.hpp>

class QuadBlit {
  public:
    // Corners in drawing order around the quad (target pixels) with their picture coordinates
    // (0..1); false, drawing nothing, unless the corners form a parallelogram and both surfaces are
    // ARGB8888-compatible (SpanPicture::Drawable for the target).
    static bool Draw(SDL_Surface* target, const SDL_Surface* picture, const glm::vec2 pixel[4],
                     const glm::vec2 uv[4], const SDL_Rect& clip, SDL_Color tint);
};

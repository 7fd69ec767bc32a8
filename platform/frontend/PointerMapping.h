// Where a point of the window lands in the design frame. Events arrive in window coordinates, while
// the picture is drawn at the drawable size (twice the window's on a high-DPI screen) and letter-boxed
// inside it; both sizes go in, so the mapping holds at any size, in full screen and on any density.
#pragma once

#include <glm/glm.hpp>

#include "platform/render/Screen.h"

class PointerMapping {
  public:
    // The letter-boxed frame in window coordinates.
    static Screen::Viewport Viewport(glm::ivec2 windowSize, glm::ivec2 drawableSize);
    // A window point in design pixels (outside the frame maps outside [0, Screen::Size()]).
    static glm::vec2 ToDesign(glm::vec2 windowPoint, glm::ivec2 windowSize, glm::ivec2 drawableSize);
};

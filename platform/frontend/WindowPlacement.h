// The arithmetic of the window's place on the desktop, apart from SDL so it can be tested alone.
//
// SDL reports the client area's position, and when asked to move the window it takes off the borders
// it knows of (none before the window was first shown: a window manager then puts the frame's corner
// where the client area was asked to go). The place is therefore remembered as the frame's corner and
// asked for through RequestFor, which gives the same place whether the borders are known yet or not.
#pragma once

#include <vector>

#include <SDL2/SDL_rect.h>
#include <glm/glm.hpp>

class WindowPlacement {
  public:
    struct Borders {
        int top = 0, left = 0, bottom = 0, right = 0;
    };

    // The frame's corner of a client area at `client`.
    static glm::ivec2 FrameOf(glm::ivec2 client, const Borders& borders);
    // The position to give SDL to put the frame's corner at `frame`, `known` being the borders SDL knows.
    static glm::ivec2 RequestFor(glm::ivec2 frame, const Borders& known);
    // `want` (the frame's corner and the client size) moved onto the display area that shows most of it
    // (the nearest when none does), no larger than that area and wholly inside it. Unchanged when there
    // are no areas.
    static SDL_Rect OnScreen(SDL_Rect want, const std::vector<SDL_Rect>& areas);
};

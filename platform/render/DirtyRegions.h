// The parts of a frame to draw again after the one before: the boxes of the draw calls that one frame
// has and the other has not, marked on a grid of small tiles, then taken as runs of marked tiles along
// each row of tiles. A celebration scatters small changes over the whole frame; their union is the
// whole frame, while the tiles they touch are a fraction of it. Runs never overlap, so each region can
// be drawn from its background up.
#pragma once

#include <optional>
#include <vector>

#include <SDL2/SDL.h>

#include "platform/render/DrawContext.h"

class DirtyRegions {
  public:
    static constexpr int kTile = 16;  // target pixels

    // The regions to redraw between two recorded frames, ordered by top edge; none when nothing
    // changed (or both have the same calls in another order: then the caller draws everything).
    static std::optional<std::vector<SDL_Rect>> Between(std::vector<DrawContext::Call> before,
                                                        std::vector<DrawContext::Call> after);
    // The tile runs covering `boxes` (clipped to non-negative coordinates).
    static std::vector<SDL_Rect> Tiles(const std::vector<SDL_Rect>& boxes);
    // Fewer, larger rectangles covering the same pixels: runs of equal span in rows one under the
    // other joined; ordered by top edge.
    static std::vector<SDL_Rect> Joined(const std::vector<SDL_Rect>& regions);
};

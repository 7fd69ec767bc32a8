// SDL's memory functions, with large blocks (pixels of full-screen pictures, their textures and
// render targets) mapped on their own and advised onto huge pages. A full-screen picture is thousands
// of small pages otherwise, and first touching each costs more than drawing into it. Smaller blocks
// stay with malloc, which reuses freed memory for them (mapping those too cost peak memory). A freed
// large block goes straight back to the system.
#pragma once

#include <cstddef>

class PixelMemory {
  public:
    static constexpr size_t kLargeBlock = size_t(6) << 20;  // below 1080 x 1920 ARGB
    // Early in main, before the big pictures; true once in place.
    static bool Install();
};

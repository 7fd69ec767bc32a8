// SDL's memory functions, with large blocks (pixel buffers of big pictures, textures and render
// targets) mapped on their own and advised onto huge pages. A full-screen picture is thousands of
// small pages otherwise, and first touching each costs more than drawing into it. Small blocks stay
// with malloc. A freed large block goes straight back to the system.
#pragma once

#include <cstddef>

class PixelMemory {
  public:
    static constexpr size_t kLargeBlock = size_t(2) << 20;
    // Early in main, before the big pictures; true once in place.
    static bool Install();
};

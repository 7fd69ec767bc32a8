// Which renderer a window gets, decided before any is made. An OpenGL renderer made only to learn that
// it draws on a CPU rasteriser costs about 100 ms, and its rasteriser's libraries and threads then stay
// in the process for the whole run; SDL's own software renderer is the better choice there anyway
// (it keeps its pixels, so a frame redraws only what changed).
#pragma once

#include <string>

struct SDL_Window;

class RendererChoice {
  public:
    enum class Kind { Accelerated, Software };

    // What the display can do for GL, as far as it can be told without loading GL.
    enum class DirectRendering { Unknown, Present, Absent };

    struct Inputs {
        std::string requested;   // SLOTFIT_RENDERER: "software" or "accelerated"; anything else: no say
        std::string glSoftware;  // LIBGL_ALWAYS_SOFTWARE
        DirectRendering direct = DirectRendering::Unknown;
    };

    // The choice, with the reason for the log.
    struct Choice {
        Kind kind = Kind::Accelerated;
        std::string reason;
    };

    static Choice Decide(const Inputs& in);
    // Reads the environment and asks `window`'s display (an X display without a direct-rendering
    // extension, as a virtual framebuffer or a VNC server, has no GPU behind its GL).
    static Choice For(SDL_Window* window);
};

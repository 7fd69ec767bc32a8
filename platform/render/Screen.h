// The drawing module (platform/render): sprites, the camera, world renderers, the 2D renderer and
// its software and window targets.
//
// The frame every layout and pointer works in: `Width() x Height()` screen units, origin top-left,
// y down. It is 1080 x 1920 design pixels unless a test simulates another phone shape. What the frame
// is drawn into (a window, a software surface of any size) is mapped onto it with one uniform scale,
// letter-boxed; window pixels convert through the viewport the window reports.
#pragma once

#include <glm/glm.hpp>

#include "platform/run/RunState.h"

class Screen {
  public:
    static constexpr int kDesignWidth = 1080;
    static constexpr int kDesignHeight = 1920;

    static int Width() { return State().width; }
    static int Height() { return State().height; }
    static glm::vec2 Size() { return {float(Width()), float(Height())}; }
    static float Aspect() { return float(Width()) / float(Height()); }
    // Another frame shape (tests of narrow or wide phones); non-positive sizes are refused.
    static void SetSize(int width, int height);
    static void ResetSize() { SetSize(kDesignWidth, kDesignHeight); }

    // Where the frame sits in the window, in window pixels (set by the window each frame).
    struct Viewport {
        float x = 0, y = 0, width = float(kDesignWidth), height = float(kDesignHeight);
    };
    static const Viewport& WindowViewport() { return State().viewport; }
    static void SetWindowViewport(const Viewport& v) { State().viewport = v; }
    static glm::vec2 WindowToScreen(const glm::vec2& windowPixel);
    static glm::vec2 ScreenToWindow(const glm::vec2& screenPoint);

    // The letter-boxed placement of the frame inside an output of `outW x outH` pixels.
    static Viewport Fit(int outW, int outH);

  private:
    struct ScreenState {
        int width = kDesignWidth;
        int height = kDesignHeight;
        Viewport viewport;
    };
    static ScreenState& State() { return CurrentRun<ScreenState>(); }
};

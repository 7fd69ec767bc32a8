// The drawing module (platform/render): sprites, the camera, world renderers, the 2D renderer and
// its software and window targets.
//
// The frame every layout and pointer works in: `Width() x Height()` screen units, origin top-left,
// y down. It is 1080 x 1920 design pixels unless a test simulates another phone shape. What the frame
// is drawn into (a window, a software surface of any size) is mapped onto it with one uniform scale,
// letter-boxed; window pixels convert through the viewport the window reports.
#pragma once

#include <glm/glm.hpp>

class Screen {
  public:
    static constexpr int kDesignWidth = 1080;
    static constexpr int kDesignHeight = 1920;

    static int Width() { return width_; }
    static int Height() { return height_; }
    static glm::vec2 Size() { return {float(width_), float(height_)}; }
    static float Aspect() { return float(width_) / float(height_); }
    // Another frame shape (tests of narrow or wide phones); non-positive sizes are refused.
    static void SetSize(int width, int height);
    static void ResetSize() { SetSize(kDesignWidth, kDesignHeight); }

    // Where the frame sits in the window, in window pixels (set by the window each frame).
    struct Viewport {
        float x = 0, y = 0, width = float(kDesignWidth), height = float(kDesignHeight);
    };
    static const Viewport& WindowViewport() { return viewport_; }
    static void SetWindowViewport(const Viewport& v) { viewport_ = v; }
    static glm::vec2 WindowToScreen(const glm::vec2& windowPixel);
    static glm::vec2 ScreenToWindow(const glm::vec2& screenPoint);

    // The letter-boxed placement of the frame inside an output of `outW x outH` pixels.
    static Viewport Fit(int outW, int outH);

  private:
    static inline int width_ = kDesignWidth;
    static inline int height_ = kDesignHeight;
    static Viewport viewport_;
};

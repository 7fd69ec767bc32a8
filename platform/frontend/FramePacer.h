// How long a window's frames last. Frames come at the full rate (Time::targetFrameRate) while
// anything moves visibly, and at half of it while the picture only drifts: when, over a second at
// the full rate, at most half of the frames changed and no change moved an edge more than a pixel,
// each thing on screen moves less than half a pixel a frame, so at half the rate it still steps a
// pixel at a time and looks the same (the main menu's pulsing Play button). Input, the window being
// exposed, a change bigger than a pixel and calls that appear or go bring the full rate back at once.
#pragma once

#include "platform/render/FrameChange.h"

class FramePacer {
  public:
    // After each frame, with how its picture changed; `rate` is the full rate.
    void Note(const FrameChange& change, int rate);
    // Input arrived or the window must be drawn again: the full rate from now on.
    void Wake();
    bool Calm() const { return calm_; }
    // The next frame's length in seconds.
    double Interval(int rate) const;

  private:
    bool calm_ = false;
    // The second being watched at the full rate.
    int frames_ = 0;
    int changed_ = 0;
    bool moved_ = false;
};

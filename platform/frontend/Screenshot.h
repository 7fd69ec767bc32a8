// The front-end pieces (platform/frontend): the window with its event pump, the headless run on the
// fixed step, screenshots, and the drawing test scene.
//
// Screenshots: the current scene drawn once through a fresh software renderer and written as PNG. At
// the default 1080 x 1920 one pixel is one design pixel, so a screenshot's coordinates are the
// driver's. Works with or without a display.
#pragma once

#include <string>

class Screenshot {
  public:
    static constexpr int kWidth = 1080;
    static constexpr int kHeight = 1920;
    // False (and an error line) when the file cannot be written.
    static bool Save(const std::string& file, int width = kWidth, int height = kHeight);
};

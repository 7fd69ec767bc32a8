// The headless run: no window, the engine on its fixed step (1/60 s unless set), nothing drawn except
// for a screenshot when one is asked for.
#pragma once

#include <string>

class Engine;

struct HeadlessOptions {
    double seconds = 0.0;       // game time to run; at least one frame runs
    std::string screenshot;     // written after `screenshotAt` seconds of game time when not empty
    double screenshotAt = 0.0;  // 0: the first frame
};

class Headless {
  public:
    // Runs `engine` for the asked time and takes the screenshot on the way; returns the exit code
    // (0, or 1 when the screenshot could not be written).
    static int Run(Engine& engine, const HeadlessOptions& options);
};

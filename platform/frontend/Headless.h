// The headless run: no window, the engine on its fixed step (1/60 s unless set), nothing drawn except
// for a screenshot when one is asked for. It ends after the asked game time, or, when none is asked,
// once standard input closes; a stop request (SIGINT, SIGTERM) ends it either way.
#pragma once

#include <string>

class Engine;

struct HeadlessOptions {
    double seconds = 0.0;           // game time to run; at least one frame runs
    bool untilInputCloses = false;  // ignore `seconds`: run until standard input reaches its end
    // Hold game time to the wall clock (a run that waits on its input would otherwise race ahead).
    bool realTime = false;
    std::string screenshot;     // written after `screenshotAt` seconds of game time when not empty
    double screenshotAt = 0.0;  // 0: the first frame
    int inputFd = 0;            // the input watched by `untilInputCloses`
};

class Headless {
  public:
    // Runs `engine` for the asked time and takes the screenshot on the way; returns the exit code
    // (0, or 1 when the screenshot could not be written).
    static int Run(Engine& engine, const HeadlessOptions& options);
    // Reads (and drops) whatever waits on `fd` without blocking; true once it has reached its end.
    static bool InputClosed(int fd);
};

/*
 * Steps the engine in a loop and after each step checks, in turn, for a due screenshot, a stop
 * request and the end of the run. Because the step comes first, one frame runs even when no time
 * is asked. Progress is read from Time::unscaledTime relative to the start, not counted in steps.
 */
#include "platform/frontend/Headless.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <thread>

#include "platform/frontend/Screenshot.h"
#include "platform/frontend/StopRequest.h"
#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/time/Time.h"

bool Headless::InputClosed(int fd) {
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        const int ready = poll(&p, 1, 0);
        // An interrupted call counts as not closed for now; the next frame asks again.
        if (ready < 0) return errno != EINTR;
        if (ready == 0) return false;
        if (p.revents & (POLLERR | POLLNVAL)) return true;
        char buffer[4096];
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n == 0) return true;
        if (n < 0) return errno != EINTR && errno != EAGAIN;
    }
}

int Headless::Run(Engine& engine, const HeadlessOptions& options) {
    engine.SetDrawingEnabled(false);
    // A later screenshot extends the run: 2 seconds asked with a shot at 5 runs for 5.
    const double end = std::max(options.seconds, options.screenshot.empty() ? 0.0 : options.screenshotAt);
    const double start = Time::unscaledTime;
    bool shot = options.screenshot.empty();
    int code = 0;
    // Half a step of slack so that 1/60 s steps land on the asked time rather than one frame past it.
    const double slack = engine.fixedStep * 0.5;
    const auto wallStart = std::chrono::steady_clock::now();
    for (;;) {
        engine.Step(engine.fixedStep);
        const double ran = Time::unscaledTime - start;
        if (!shot && ran + slack >= options.screenshotAt) {
            // Set even when saving fails, so the shot is tried only once.
            shot = true;
            if (Screenshot::Save(options.screenshot))
                Log::Infof("Screenshot written to {}", options.screenshot);
            else
                code = 1;
        }
        if (StopRequest::Requested()) break;
        if (options.untilInputCloses ? InputClosed(options.inputFd) : (ran + slack >= end && shot)) break;
        // Sleeps until an absolute time since the start, so late wake-ups do not add up.
        if (options.realTime) std::this_thread::sleep_until(wallStart + std::chrono::duration<double>(ran));
    }
    if (!shot) {
        Log::Errorf("Screenshot \"{}\" not written: the run was stopped first", options.screenshot);
        code = 1;
    }
    return code;
}

#include "platform/frontend/Headless.h"

#include <algorithm>

#include "platform/frontend/Screenshot.h"
#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/time/Time.h"

int Headless::Run(Engine& engine, const HeadlessOptions& options) {
    engine.SetDrawingEnabled(false);
    const double end = std::max(options.seconds, options.screenshot.empty() ? 0.0 : options.screenshotAt);
    const double start = Time::unscaledTime;
    bool shot = options.screenshot.empty();
    int code = 0;
    // Half a step of slack so that 1/60 s steps land on the asked time rather than one frame past it.
    const double slack = engine.fixedStep * 0.5;
    do {
        engine.Step(engine.fixedStep);
        if (!shot && Time::unscaledTime - start + slack >= options.screenshotAt) {
            shot = true;
            if (Screenshot::Save(options.screenshot))
                Log::Infof("Screenshot written to {}", options.screenshot);
            else
                code = 1;
        }
    } while (Time::unscaledTime - start + slack < end || !shot);
    return code;
}

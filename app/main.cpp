// slotfit: the game. Picks the windowed or the headless backend from the command line and the display.
#include <cstdio>
#include <cstdlib>

#include "app/CommandLine.h"
#include "app/ContentCheck.h"
#include "platform/content/Resources.h"
#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/time/Clock.h"
#include "platform/time/Random.h"
#include "platform/time/Time.h"

int main(int argc, char** argv) {
    CommandLine cmd = CommandLine::Parse(argc, argv);
    if (!cmd.error.empty()) {
        if (cmd.error != "help") std::fprintf(stderr, "%s\n", cmd.error.c_str());
        std::fputs(CommandLine::Usage(), stderr);
        return cmd.error == "help" ? 0 : 2;
    }
    if (cmd.checkContent) return CheckContent(Resources::Root()) == 0 ? 0 : 1;
    if (cmd.seed) Random::Seed(*cmd.seed);
    if (!cmd.clock.empty()) {
        auto start = DateTime::ParseIsoLocal(cmd.clock);
        if (!start) {
            std::fprintf(stderr, "--clock wants YYYY-MM-DDTHH:MM:SS, got %s\n", cmd.clock.c_str());
            return 2;
        }
        Clock::Inject(*start);
    }
    Engine engine;
    const int frames = engine.Advance(1.0);
    Log::Infof("Headless demo: ran {} frames, game time {:.2f} s", frames, Time::time);
    return 0;
}

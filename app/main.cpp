// slotfit: the game. Picks the windowed or the headless backend from the command line and the display.
#include <cstdio>

#include "app/CommandLine.h"
#include "app/ContentCheck.h"
#include "app/GameApp.h"
#include "platform/audio/AudioDevice.h"
#include "platform/content/Resources.h"

int main(int argc, char** argv) {
    CommandLine cmd = CommandLine::Parse(argc, argv);
    if (!cmd.error.empty()) {
        if (cmd.error != "help") std::fprintf(stderr, "%s\n", cmd.error.c_str());
        std::fputs(CommandLine::Usage(), stderr);
        return cmd.error == "help" ? 0 : 2;
    }
    if (cmd.checkContent) AudioDevice::PreferSilent(true);
    if (cmd.checkContent) return CheckContent(Resources::Root()) == 0 ? 0 : 1;
    return GameApp(std::move(cmd)).Run();
}

// slotfit: the game. Picks the windowed or the headless backend from the command line and the display.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "app/CommandLine.h"
#include "app/ContentCheck.h"
#include "app/GameApp.h"
#include "platform/audio/AudioDevice.h"
#include "platform/content/Resources.h"
#include "platform/log/Log.h"
#include "platform/render/PixelMemory.h"

namespace {

// An installed game finds its assets beside its own executable (<prefix>/bin/slotfit and
// <prefix>/share/slotfit/assets); a build tree keeps the source tree's folder it was built with.
void FindAssets() {
    const char* env = std::getenv("SLOTFIT_ASSETS");
    if (env && *env) return;
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return;
    const std::filesystem::path installed = self.parent_path().parent_path() / "share" / "slotfit" / "assets";
    if (std::filesystem::is_directory(installed, ec)) Resources::SetRoot(installed.string());
}

}  // namespace

int main(int argc, char** argv) {
    PixelMemory::Install();  // before the first picture
    CommandLine cmd = CommandLine::Parse(argc, argv);
    if (!cmd.error.empty()) {
        std::fprintf(stderr, "slotfit: %s\nTry 'slotfit --help' for the options.\n", cmd.error.c_str());
        return 2;
    }
    if (cmd.help) {
        std::fputs(CommandLine::Usage().c_str(), stdout);
        return 0;
    }
    if (cmd.version) {
        std::printf("slotfit %s\n", CommandLine::Version());
        return 0;
    }
    FindAssets();
    Log::Infof("Assets: {}", Resources::Root());
    if (cmd.checkContent) {
        AudioDevice::PreferSilent(true);
        return CheckContent(Resources::Root()) == 0 ? 0 : 1;
    }
    return GameApp(std::move(cmd)).Run();
}

// The layering check on small source trees: the includes the game's design allows pass, and a planted
// include across a layer fails, naming the file and what it included.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// `status` keeps -1 when the pipe can't be opened or the shell doesn't exit normally. Neither test
// accepts that value, so a script that never ran can't pass for a verdict.
struct ScriptRun {
    int status = -1;
    std::string output;
};

// The script of this source tree, run over `root`.
ScriptRun CheckLayers(const fs::path& root) {
    // The scripts folder is looked up beside the assets folder, so SLOTFIT_ASSETS_DIR must have no
    // trailing slash: parent_path would then strip just the slash.
    const fs::path script = fs::path(SLOTFIT_ASSETS_DIR).parent_path() / "scripts" / "check-layers.sh";
    std::ostringstream command;
    // The quotes keep a path with spaces in one piece. popen reads standard output alone, so 2>&1
    // is needed to get error messages into `output` too.
    command << '\'' << script.string() << "' '" << root.string() << "' 2>&1";
    ScriptRun run;
    FILE* pipe = popen(command.str().c_str(), "r");
    if (!pipe) return run;
    // A line longer than the buffer arrives in several pieces, and appending them joins it again.
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe)) run.output += buffer;
    // pclose returns a wait status, not the exit code, so the code has to be unpacked before it
    // can be compared with 0 or 1.
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// Files of a tree: path, the header it includes.
using Tree = std::vector<std::pair<std::string, std::string>>;

// Files are opened for appending, so a path listed twice collects both includes: game/Level.cpp in
// kSound ends up with two lines. A later call adds to the tree in the same way.
void Plant(const fs::path& root, const Tree& files) {
    for (const auto& [file, include] : files) {
        fs::create_directories((root / file).parent_path());
        std::ofstream(root / file, std::ios::app) << "#include \"" << include << "\"\n";
    }
}

// Every include the rules allow, the named cycles among them.
const Tree kSound = {
    {"platform/log/Log.cpp", "platform/log/Log.h"},
    {"platform/time/Clock.cpp", "platform/log/Log.h"},
    {"core/LocalStorage.cpp", "platform/log/Log.h"},
    {"services/Bridge.cpp", "core/LocalStorage.h"},
    {"game/Level.cpp", "ui/GamePlay.h"},
    {"ui/GamePlay.cpp", "game/Level.h"},
    {"game/Level.cpp", "services/Bridge.h"},
    {"meta/RoomPopup.cpp", "ui/BaseUI.h"},
    {"ui/MainMenu.cpp", "meta/RoomPopup.h"},
    {"meta/RoomPopup.cpp", "game/GameController.h"},
    {"game/GameController.cpp", "meta/ShopPopup.h"},
    {"app/ContentCheck.cpp", "game/check/LevelCheck.h"},
};

TEST(LayeringTest, TheIncludesTheGameNeedsPass) {
    TempFolder root;
    Plant(root.Path(), kSound);
    const ScriptRun run = CheckLayers(root.Path());
    EXPECT_EQ(run.status, 0) << run.output;
}

TEST(LayeringTest, APlantedIncludeAcrossALayerFailsNamingTheFile) {
    const std::pair<std::string, std::string> planted[] = {
        {"core/Base64.cpp", "game/Level.h"},
        {"core/Base64.cpp", "ui/GamePlay.h"},
        {"services/Bridge.cpp", "ui/GamePlay.h"},
        {"services/Bridge.cpp", "game/GameController.h"},
        {"game/Level.cpp", "app/Driver.h"},
        {"ui/GamePlay.cpp", "tools/solver/LevelSolver.h"},
        {"meta/ShopPopup.cpp", "app/GameApp.h"},
        {"platform/log/Log.cpp", "game/Level.h"},
        {"platform/log/Log.cpp", "platform/scene/Engine.h"},
    };
    for (const auto& [file, include] : planted) {
        // A fresh folder for each case keeps one planted include from failing the next case.
        TempFolder root;
        Plant(root.Path(), kSound);
        // The sound tree passes by itself (test above), so this one added line is what the script
        // must object to.
        Plant(root.Path(), {{file, include}});
        const ScriptRun run = CheckLayers(root.Path());
        // Exactly 1 is asked for, since a shell that can't find the script also returns a non-zero
        // code, 127.
        EXPECT_EQ(run.status, 1) << file << " -> " << include << "\n" << run.output;
        std::ostringstream says;
        says << file << " includes " << include;
        EXPECT_NE(run.output.find(says.str()), std::string::npos) << file << " -> " << include << "\n"
                                                                  << run.output;
    }
}

}  // namespace

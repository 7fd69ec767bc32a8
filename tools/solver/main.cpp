// solver: plays levels through the real board with pointer input only and reports the moves each
// needed against the fewest possible. `solver [--hints] [--data-dir DIR] [N | FROM-TO]`; without a
// range every level there is. Exits 0 when every level was won. `solver --store-fewest [N | FROM-TO]`
// writes each level's fewest drags into its template instead (the content check holds them to it).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/LocalStorage.h"
#include "game/GameController.h"
#include "game/check/LevelCheck.h"
#include "platform/audio/AudioDevice.h"
#include "platform/content/Resources.h"
#include "platform/frontend/StopRequest.h"
#include "platform/scene/Engine.h"
#include "platform/storage/SettingsStore.h"
#include "tools/solver/FewestStore.h"
#include "tools/solver/LevelRange.h"
#include "tools/solver/LevelSolver.h"
#include "tools/solver/PlaySession.h"

namespace fs = std::filesystem;

// Parses the options, settles the level range, then either stores fewest counts or plays the
// levels in one shared session. Bad arguments exit with 2, and an empty level folder or a failed
// level with 1. The storing branch returns before any settings folder or engine is created, so it
// needs neither.
int main(int argc, char** argv) {
    SolveMode mode = SolveMode::Explore;
    std::string dataDir, range;
    bool storeFewest = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--hints") {
            mode = SolveMode::Hints;
        } else if (a == "--store-fewest") {
            storeFewest = true;
        } else if (a == "--data-dir" && i + 1 < argc) {
            dataDir = argv[++i];
        } else if (a == "--help" || a == "-h") {
            std::puts("usage: solver [--hints | --store-fewest] [--data-dir DIR] [N | FROM-TO]");
            return 0;
        } else if (range.empty() && !a.empty() && a[0] != '-') {
            // Only the first bare word is taken as the range. A second one, or `--data-dir` as the
            // last argument with no value, falls through to the usage error.
            range = a;
        } else {
            std::fprintf(stderr,
                         "unknown option %s\nusage: solver [--hints | --store-fewest] [--data-dir DIR] [N | "
                         "FROM-TO]\n",
                         a.c_str());
            return 2;
        }
    }
    const std::vector<int> existing = LevelCheck::ExistingLevels(Resources::Root());
    if (existing.empty()) {
        std::fprintf(stderr, "no levels under %s\n", Resources::Root().c_str());
        return 1;
    }
    LevelRange levels{existing.front(), existing.back()};
    if (!range.empty()) {
        // The range is checked against TotalLevel, not against the levels on disk, so it may span
        // numbers that have no level. Both loops below skip those without counting a failure.
        auto parsed = LevelRange::Parse(range, LocalStorage::TotalLevel);
        if (!parsed) {
            std::fprintf(stderr, "a level range is N or FROM-TO within 1-%d, got %s\n",
                         LocalStorage::TotalLevel, range.c_str());
            return 2;
        }
        levels = *parsed;
    }
    if (storeFewest) {
        int failed = 0;
        for (int n = levels.from; n <= levels.to; ++n) {
            if (std::find(existing.begin(), existing.end(), n) == existing.end()) continue;
            // An empty result marks a failed store. The loop carries on with the remaining levels,
            // and the failure shows only in the exit code.
            if (const std::optional<int> fewest = FewestStore::Store(n))
                std::printf("Level %d: fewest %d\n", n, *fewest);
            else
                ++failed;
        }
        return failed == 0 ? 0 : 1;
    }

    // A fresh folder unless one is named: solving must not touch a player's progress.
    fs::path folder = dataDir;
    bool temporary = false;
    if (folder.empty()) {
        std::string pattern = (fs::temp_directory_path() / "slotfit-solver-XXXXXX").string();
        // mkdtemp writes the chosen name over the X's in place, which is why it gets the string's
        // own buffer and `pattern` holds the real path afterwards.
        if (!mkdtemp(pattern.data())) {
            std::perror("mkdtemp");
            return 1;
        }
        folder = pattern;
        temporary = true;
    }
    AudioDevice::PreferSilent(true);
    StopRequest::InstallSignalHandlers();
    int failed = 0;
    {
        // The block ends the session, the engine and the store, in that order, before the
        // temporary folder is deleted below. Moving them out of it would leave the store alive
        // while its folder goes.
        SettingsStore store;
        store.Open(folder);
        store.MakeCurrent();
        Engine engine;
        PlaySession session(engine);
        if (!session.Started()) return 1;
        for (int n = levels.from; n <= levels.to && !StopRequest::Requested(); ++n) {
            if (!GameController::Instance->LevelExists(n)) {
                std::printf("Level %d: not made yet\n", n);
                continue;
            }
            if (!session.Open(n)) {
                ++failed;
                continue;
            }
            // Each level gets a new solver, so tap counts and overlay timing start from zero.
            const SolveResult r = LevelSolver(engine).Solve(mode);
            // Checked before the report, so a level cut short by a stop request is neither printed
            // nor counted as failed.
            if (StopRequest::Requested()) break;
            if (r.won)
                std::printf("Level %d: won in %d moves (fewest %d), %.1f s of game time\n", n, r.moves,
                            r.fewest, r.gameSeconds);
            else
                std::printf("Level %d: not won after %d moves: %s\n", n, r.moves, r.error.c_str());
            std::fflush(stdout);
            if (!r.won) ++failed;
            // Returns at once for a level that was not won.
            session.WaitForWinPicture();
        }
        store.Save();
    }
    if (temporary) {
        std::error_code ec;
        // The error_code overload does not throw, so a folder that cannot be removed leaves the
        // exit code as it is.
        fs::remove_all(folder, ec);
    }
    if (StopRequest::Requested()) std::puts("Stopped");
    return failed == 0 ? 0 : 1;
}

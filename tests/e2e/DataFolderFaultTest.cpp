// The game on a data folder it cannot write, or one where links were planted under its files' names:
// a read-only folder plays on the progress it reads and says it cannot save, still one game at a time;
// a link is never written through.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "GameProcess.h"
#include "platform/content/Resources.h"
#include "platform/storage/SettingsStore.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WithoutRoot.h"

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened reads as an empty string, so a missing stderr file shows up as text
// not found in the checks below.
std::string Contents(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A folder holding some progress: level 3 reached, 77 coins.
void Seed(const fs::path& data) {
    fs::create_directories(data);
    SettingsStore store;
    ASSERT_TRUE(store.Open(data));
    store.SetInt("FirstOpenKey", 0);
    // The status keys count levels from 0, so LevelStatusKey2 belongs to level 3: the two levels
    // before it hold 3, and level 3, the one reached, holds 2.
    store.SetInt("LevelStatusKey0", 3);
    store.SetInt("LevelStatusKey1", 3);
    store.SetInt("LevelStatusKey2", 2);
    store.SetInt("LastLevelKey", 3);
    store.SetInt("CurrentLevelKey", 3);
    store.SetInt("CoinKey", 77);
}

// Sorted because a directory iterator gives no fixed order, and two listings are compared name by
// name.
std::vector<std::string> Listing(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(DataFolderFaultTest, AReadOnlyFolderPlaysOnWhatItReadsOneGameAtATime) {
    {
        // Permission bits do not hold root back, so a run as root has to start the game as another
        // user. That user must be able to reach the folder, the binary and the assets, or the test
        // is skipped.
        TempFolder probe;
        if (geteuid() == 0 && !without_root::CanReach(probe.Path(), SLOTFIT_BINARY, Resources::Root()))
            GTEST_SKIP() << "the game or its assets cannot be reached by an unprivileged user here";
    }
    for (const bool runtimeDir : {true, false}) {
        SCOPED_TRACE(runtimeDir ? "a runtime folder for the lock" : "no runtime folder");
        TempFolder tmp;
        const fs::path data = tmp.Path() / "data", runtime = tmp.Path() / "runtime";
        Seed(data);
        fs::create_directories(runtime);
        // Both are taken before any game starts, to compare with what is there at the end.
        const std::string settings = Contents(data / SettingsStore::FileName);
        const std::vector<std::string> before = Listing(data);
        // Mode 0555 still lets files be listed and read, but none can be created, renamed or
        // removed in the folder. Seeding has to come first for that reason.
        chmod(data.c_str(), 0555);
        const std::map<std::string, const char*> env = {
            {"SLOTFIT_QUIET_LOG", nullptr}, {"XDG_RUNTIME_DIR", runtimeDir ? runtime.c_str() : nullptr}};
        auto unprivileged = [&] { return without_root::Drop(tmp.Path()); };
        // The error files sit beside the data folder, not in it: it is read-only by now, and they
        // would change its listing.
        const std::string err1 = (tmp.Path() / "first.txt").string(),
                          err2 = (tmp.Path() / "second.txt").string();
        {
            // Held to the wall clock until its input closes.
            GameProcess first({"--headless", "--data-dir", data.string()}, err1, env, true, unprivileged);
            ASSERT_TRUE(first.Started());
            // The second game starts only once the first has printed this line. Started together,
            // either could be ahead, and the exit code 3 could fall to the wrong one.
            ASSERT_TRUE(first.WaitForLine("Data folder")) << first.Output() << Contents(err1);
            GameProcess second({"--headless", "--seconds", "8", "--data-dir", data.string()}, err2, env,
                               false, unprivileged);
            if (runtimeDir) {
                EXPECT_EQ(second.Wait(), 3) << Contents(err2);
                EXPECT_NE(Contents(err2).find("already running"), std::string::npos) << Contents(err2);
            } else {
                // No lock anywhere: both run, and each says so.
                EXPECT_EQ(second.Wait(), 0) << Contents(err2);
                // The seeded 77 coins and level 3 come back, so the progress was read although the
                // folder takes no writes.
                EXPECT_NE(second.Output().find("\"coins\":77"), std::string::npos) << second.Output();
                EXPECT_NE(second.Output().find("\"level\":3"), std::string::npos) << second.Output();
                EXPECT_NE(Contents(err2).find("running without one"), std::string::npos) << Contents(err2);
            }
            // The first game was given no --seconds, so its input has to close before the wait.
            first.CloseInput();
            EXPECT_EQ(first.Wait(), 0) << Contents(err1);
        }
        const std::string said = Contents(err1);
        EXPECT_NE(said.find("progress cannot be saved"), std::string::npos) << said;
        EXPECT_NE(said.find(runtimeDir ? "kept through" : "running without one"), std::string::npos) << said;
        chmod(data.c_str(), 0755);
        // The same bytes and the same names mean that no save, lock, log or temporary file was
        // left behind.
        EXPECT_EQ(Contents(data / SettingsStore::FileName), settings) << "left as found";
        EXPECT_EQ(Listing(data), before);
    }
}

TEST(DataFolderFaultTest, ALinkUnderTheLockOrTheLogIsNeverWrittenThrough) {
    for (const char* name : {"slotfit.lock", "slotfit.log"}) {
        SCOPED_TRACE(name);
        TempFolder tmp;
        const fs::path data = tmp.Path() / "data", notes = tmp.Path() / "notes.txt";
        fs::create_directories(data);
        // The temporary stream closes at the end of this statement, so the text is in the file
        // before the game starts.
        std::ofstream(notes) << "my notes";
        fs::create_symlink(notes, data / name);
        const std::string err = (tmp.Path() / "stderr.txt").string();
        GameProcess game({"--headless", "--seconds", "1", "--data-dir", data.string()}, err,
                         {{"SLOTFIT_QUIET_LOG", nullptr}});
        // The two names end differently: a link in place of the lock stops the game with 3, while
        // one in place of the log only costs a message and the game still ends with 0.
        const bool lock = std::string(name) == "slotfit.lock";
        EXPECT_EQ(game.Wait(), lock ? 3 : 0) << Contents(err);
        EXPECT_NE(Contents(err).find("symbolic link"), std::string::npos) << Contents(err);
        EXPECT_EQ(Contents(notes), "my notes");
    }
}

}  // namespace

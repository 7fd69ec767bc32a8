// The game's command line as a player or a script meets it: bad values refused with exit 2, the data
// folder of each mode, the headless run, one game per folder, and SIGINT/SIGTERM ending a run cleanly.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>

#include "DriverProcess.h"
#include "GameProcess.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

// A clean environment: no display, no named data folder, a home of the test's own.
std::map<std::string, const char*> Env(const std::string& home) {
    // The map holds bare pointers, so the home path needs storage that outlasts this call. The
    // text stays valid until the next call on the same thread replaces it.
    static thread_local std::string keep;
    keep = home;
    return {{"HOME", keep.c_str()},      {"XDG_DATA_HOME", nullptr},   {"SLOTFIT_DATA_DIR", nullptr},
            {"DISPLAY", nullptr},        {"WAYLAND_DISPLAY", nullptr}, {"SLOTFIT_QUIET_LOG", nullptr},
            {"SDL_AUDIODRIVER", "dummy"}};
}

TEST(CommandLineRun, BadOptionsAndValuesExitTwoWithTheReason) {
    TempFolder tmp;
    const std::string shot = (tmp.Path() / "shot.png").string();
    struct Case {
        std::vector<std::string> args;
        const char* error;
    };
    // "1e300" is a number and fails on the range, while "nan" is refused as not being a number at
    // all. An empty folder name counts as a bad value too.
    const Case cases[] = {
        {{"--screenshot", shot, "--at", "abc"}, "--at wants a number of seconds, got \"abc\""},
        {{"--screenshot", shot, "--at", "1e300"}, "--at wants seconds from 0 to 86400"},
        {{"--screenshot", shot, "--at", "nan"}, "--at wants a number"},
        {{"--seed", "-1"}, "--seed wants a whole number"},
        {{"--clock", "2026-01-01T10:00:00garbage"}, "--clock wants YYYY-MM-DDTHH:MM:SS"},
        {{"--data-dir", ""}, "--data-dir wants a folder"},
        {{"--frobnicate"}, "unknown option \"--frobnicate\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        const std::string err = (tmp.Path() / "err").string();
        GameProcess game(c.args, err, Env(tmp.Path().string()));
        EXPECT_EQ(game.Wait(), 2);
        const std::string text = ReadFile(err);
        EXPECT_NE(text.find(c.error), std::string::npos) << text;
        EXPECT_NE(text.find("--help"), std::string::npos) << text;
        // Refusals go to the error stream alone, so a script reading standard output gets nothing.
        EXPECT_EQ(game.Output(), "");
    }
    EXPECT_FALSE(fs::exists(shot)) << "a refused line runs nothing";
}

TEST(CommandLineRun, HelpAndVersion) {
    TempFolder tmp;
    const std::string err = (tmp.Path() / "err").string();
    GameProcess help({"--help"}, err, Env(tmp.Path().string()));
    EXPECT_EQ(help.Wait(), 0);
    // The two spaces before and the one after match an option listed as its own entry, not one
    // merely mentioned within a sentence.
    for (const char* option : {"--headless", "--seconds", "--autoplay", "--drive", "--screenshot", "--at",
                               "--check-content", "--data-dir", "--seed", "--clock", "--version"})
        EXPECT_NE(help.Output().find(std::string("  ") + option + " "), std::string::npos) << option;
    GameProcess version({"--version"}, err, Env(tmp.Path().string()));
    EXPECT_EQ(version.Wait(), 0);
    // Searching backwards from position 0 can match only there, so this tests how the output
    // starts.
    EXPECT_EQ(version.Output().rfind("slotfit ", 0), 0u) << version.Output();
}

// Each mode that is not the window or the driver plays in a folder of its own, named first.
TEST(CommandLineRun, EachModeUsesItsOwnDataFolderAndSaysWhichFirst) {
    TempFolder tmp;
    // Where the player's folder lies when only HOME is set. HOME is the test's own folder here, so
    // a mode that wrongly used it would be caught without touching real progress.
    const fs::path players = tmp.Path() / ".local/share/slotfit";
    const std::string err = (tmp.Path() / "err").string();
    struct Case {
        const char* name;
        std::vector<std::string> args;
    };
    const Case cases[] = {
        {"headless", {"--headless", "--seconds", "0.2"}},
        {"screenshot", {"--screenshot", (tmp.Path() / "s.png").string(), "--at", "0.1"}},
        {"autoplay", {"--autoplay", "--seconds", "30"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameProcess game(c.args, err, Env(tmp.Path().string()));
        EXPECT_EQ(game.Wait(), 0) << ReadFile(err);
        ASSERT_FALSE(game.Lines().empty());
        const std::string& first = game.Lines()[0];
        EXPECT_EQ(first.rfind("Data folder: ", 0), 0u) << first;
        EXPECT_NE(first.find("(temporary)"), std::string::npos) << first;
        // "Data folder: " is 13 characters long, so the path runs from there up to the "
        // (temporary)" mark.
        const fs::path used = first.substr(13, first.find(" (temporary)") - 13);
        EXPECT_NE(used.string().find("slotfit-"), std::string::npos) << used;
        EXPECT_FALSE(fs::exists(used)) << "a temporary folder goes with its run";
        EXPECT_FALSE(fs::exists(players)) << "the player's progress is left alone";
    }
    // Without a display the plain game says so, in a temporary folder too; a SIGTERM ends its autoplay.
    {
        GameProcess game({}, err, Env(tmp.Path().string()));
        // Waiting for the line makes sure the signal meets a game that is already running.
        ASSERT_TRUE(game.WaitForLine("No display"));
        game.Signal(SIGTERM);
        EXPECT_EQ(game.Wait(), 0) << ReadFile(err);
        EXPECT_NE(game.Lines()[0].find("(temporary)"), std::string::npos) << game.Output();
        EXPECT_FALSE(fs::exists(players));
    }
    // A folder named by the environment is used as it is, with the log beside the settings.
    {
        const fs::path named = tmp.Path() / "named";
        auto env = Env(tmp.Path().string());
        // Kept in a named variable because the environment map stores only a pointer to the text.
        const std::string namedText = named.string();
        env["SLOTFIT_DATA_DIR"] = namedText.c_str();
        GameProcess game({"--headless", "--seconds", "0.2"}, err, env);
        EXPECT_EQ(game.Wait(), 0);
        EXPECT_EQ(game.Lines().at(0), "Data folder: " + named.string()) << game.Output();
        EXPECT_TRUE(fs::exists(named / "settings.db"));
        EXPECT_NE(ReadFile((named / "slotfit.log").string()).find("Data folder"), std::string::npos);
    }
    // The driver plays on the player's folder, and its output stays JSON.
    {
        // No command is sent, and the driver still ends with 0, having written nothing to standard
        // output but having created the settings file.
        GameProcess game({"--drive"}, err, Env(tmp.Path().string()));
        EXPECT_EQ(game.Wait(), 0);
        EXPECT_EQ(game.Output(), "");
        EXPECT_TRUE(fs::exists(players / "settings.db"));
    }
}

TEST(CommandLineRun, HeadlessRunsUntilInputClosesWithoutAutoplay) {
    TempFolder tmp;
    const std::string err = (tmp.Path() / "err").string();
    // The last argument keeps the game's input open until CloseInput, which is what this run waits
    // for.
    GameProcess game({"--headless", "--data-dir", (tmp.Path() / "d").string()}, err, Env(tmp.Path().string()),
                     true);
    ASSERT_TRUE(game.WaitForLine("Data folder"));
    // Half a second gives a run that ends too early the time to show it; the wait below is short
    // because the line must not come.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_FALSE(game.WaitForLine("Headless run over", 0.1)) << "still running while stdin is open";
    game.CloseInput();
    EXPECT_EQ(game.Wait(), 0) << ReadFile(err);
    EXPECT_NE(game.Output().find("Headless run over"), std::string::npos);
    EXPECT_EQ(game.Output().find("Autoplay"), std::string::npos) << game.Output();
    EXPECT_EQ(game.Output().find("No display"), std::string::npos) << game.Output();
}

TEST(CommandLineRun, ASecondGameOnTheSameFolderIsRefused) {
    TempFolder tmp;
    const std::string folder = (tmp.Path() / "d").string();
    const std::string err1 = (tmp.Path() / "err1").string(), err2 = (tmp.Path() / "err2").string();
    GameProcess first({"--headless", "--data-dir", folder}, err1, Env(tmp.Path().string()), true);
    // The first game must have reported its folder before the second starts, or either of them
    // could be the one refused.
    ASSERT_TRUE(first.WaitForLine("Data folder"));
    // Zero seconds means that a second game let in by mistake would end at once instead of holding
    // up the test.
    GameProcess second({"--headless", "--seconds", "0", "--data-dir", folder}, err2,
                       Env(tmp.Path().string()));
    // Exit code 3 marks a folder in use, apart from the 2 given for bad options.
    EXPECT_EQ(second.Wait(), 3);
    EXPECT_NE(ReadFile(err2).find("already running on " + folder), std::string::npos) << ReadFile(err2);
    first.CloseInput();
    EXPECT_EQ(first.Wait(), 0);
    GameProcess third({"--headless", "--seconds", "0", "--data-dir", folder}, err2, Env(tmp.Path().string()));
    EXPECT_EQ(third.Wait(), 0) << "free again once the first has gone";
}

TEST(CommandLineRun, SigtermAndSigintEndTheRunCleanlyAndSave) {
    TempFolder tmp;
    const std::string folder = (tmp.Path() / "d").string();
    const std::string err = (tmp.Path() / "err").string();
    {
        // Without a range or a time limit, so the signal is sent while levels are still being
        // played.
        GameProcess game({"--autoplay", "--seed", "3", "--data-dir", folder}, err, Env(tmp.Path().string()));
        // Two wins are the least progress that the later check of the folder relies on.
        ASSERT_TRUE(game.WaitForLine("Level_2 won")) << game.Output() << ReadFile(err);
        game.Signal(SIGTERM);
        EXPECT_EQ(game.Wait(), 0);
        EXPECT_NE(ReadFile(err).find("Stopped by SIGTERM"), std::string::npos) << ReadFile(err);
        // SQLite keeps recent writes in this side file and removes it when the last connection
        // closes cleanly, so a leftover would mean the store was not closed.
        EXPECT_FALSE(fs::exists(folder + "/settings.db-wal")) << "checkpointed and closed";
    }
    {
        DriverProcess game({"--data-dir", folder});
        ASSERT_TRUE(game.Started());
        // At least 2 rather than exactly 2 or 3, since the game may have gone further before the
        // signal arrived.
        EXPECT_GE(game.Send({{"cmd", "settings"}, {"key", "LastLevelKey"}})["value"].get<int>(), 2);
        EXPECT_EQ(game.Send({{"cmd", "settings"}, {"key", "LevelStatusKey0"}})["value"], 3);
        game.Send({{"cmd", "quit"}});
        EXPECT_EQ(game.Wait(), 0);
    }
    {
        // The input is held open, so the signal is the only thing here that can end the run.
        GameProcess game({"--headless", "--data-dir", folder}, err, Env(tmp.Path().string()), true);
        ASSERT_TRUE(game.WaitForLine("Data folder"));
        game.Signal(SIGINT);
        EXPECT_EQ(game.Wait(), 0);
        EXPECT_NE(ReadFile(err).find("Stopped by SIGINT"), std::string::npos) << ReadFile(err);
    }
}

TEST(CommandLineRun, TheClockOptionReachesTheGame) {
    TempFolder tmp;
    DriverProcess game({"--data-dir", tmp.Path().string(), "--clock", "2026-03-04T05:06:07", "--seed", "5"});
    ASSERT_TRUE(game.Started());
    // Advancing by 0 asks for the time without moving it. Only the start of the answer is
    // compared, which leaves what follows the seconds free.
    const auto answer = game.Send({{"cmd", "clock"}, {"advance", 0}});
    EXPECT_EQ(answer["now"].get<std::string>().rfind("2026-03-04T05:06:07", 0), 0u) << answer.dump();
    game.Send({{"cmd", "quit"}});
    EXPECT_EQ(game.Wait(), 0);
}

TEST(CommandLineRun, AScreenshotThatCannotBeWrittenFailsTheRun) {
    TempFolder tmp;
    const std::string err = (tmp.Path() / "err").string();
    // On Linux this device opens normally and fails each write with "no space left", so the error
    // has to be noticed while writing and not on opening.
    GameProcess game({"--screenshot", "/dev/full"}, err, Env(tmp.Path().string()));
    EXPECT_EQ(game.Wait(), 1);
    EXPECT_NE(ReadFile(err).find("not written: No space left on device"), std::string::npos) << ReadFile(err);
    EXPECT_EQ(ReadFile(err).find("Screenshot written"), std::string::npos);

    // The driver writes through the same function and answers the failure.
    DriverProcess driver({"--data-dir", (tmp.Path() / "d").string()});
    ASSERT_TRUE(driver.Started());
    // A failed screenshot is answered with false and does not end the driver: the next one, to a
    // real path, succeeds.
    EXPECT_FALSE(driver.Send({{"cmd", "screenshot"}, {"file", "/dev/full"}})["ok"].get<bool>());
    const std::string good = (tmp.Path() / "good.png").string();
    EXPECT_TRUE(driver.Send({{"cmd", "screenshot"}, {"file", good}})["ok"].get<bool>());
    // The size shows that image data was written and not just an empty or barely started file.
    EXPECT_GT(std::filesystem::file_size(good), 1000u);
    driver.Send({{"cmd", "quit"}});
    EXPECT_EQ(driver.Wait(), 0);
}

}  // namespace

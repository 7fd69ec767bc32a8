// The shipped levels played headless through the solver's pointer drags, the progress kept for the
// next start of the game, ranges of levels, and the summary line.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "DriverProcess.h"
#include "game/check/LevelCheck.h"
#include "platform/content/Resources.h"
#include "tests/support/TempFolder.h"

namespace {

// A code of -1 means the game could not be started or did not end by a normal exit.
struct Outcome {
    int code = -1;
    std::string output;
};

// The command goes through a shell, so `args` is shell text: callers quote their paths and may add
// redirections. Only standard output is collected unless they do.
Outcome Autoplay(const std::string& args) {
    const std::string command = std::string("SLOTFIT_QUIET_LOG=1 ") + SLOTFIT_BINARY + " --autoplay " + args;
    Outcome run;
    FILE* p = popen(command.c_str(), "r");
    if (!p) return run;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, p)) run.output += buffer;
    const int status = pclose(p);
    // A run ended by a signal has no exit status of its own and keeps -1, which no expected code
    // matches.
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// Asks the content folder, so expectations follow the levels that are really there.
bool Exists(int level) {
    for (int n : LevelCheck::ExistingLevels(Resources::Root()))
        if (n == level) return true;
    return false;
}

TEST(AutoplayTest, PlaysEveryLevelAndTheNextStartKeepsTheProgress) {
    TempFolder data;
    const Outcome run = Autoplay("1-10 --seed 3 --data-dir '" + data.Path().string() + "'");
    EXPECT_EQ(run.code, 0) << run.output;
    for (int level = 1; level <= 10; ++level)
        EXPECT_NE(run.output.find("Level_" + std::to_string(level) + " won"), std::string::npos)
            << run.output;
    EXPECT_NE(run.output.find("Autoplay: 10 of 10 levels won"), std::string::npos) << run.output;

    // A second process opens the same folder after the first has ended, so the values it answers
    // can only come from disk.
    DriverProcess game({"--data-dir", data.Path().string()});
    ASSERT_TRUE(game.Started());
    // Status keys count from 0: LevelStatusKey0 belongs to level 1 and LevelStatusKey9 to level
    // 10.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(game.Send({{"cmd", "settings"}, {"key", "LevelStatusKey" + std::to_string(i)}})["value"], 3)
            << i;
    // The frontier moves past level 10 only onto a level that is there.
    EXPECT_EQ(game.Send({{"cmd", "settings"}, {"key", "LastLevelKey"}})["value"], Exists(11) ? 11 : 10);
    EXPECT_EQ(game.Send({{"cmd", "settings"}, {"key", "FirstOpenKey"}})["value"], 0);
    EXPECT_TRUE(game.Send({{"cmd", "quit"}})["ok"].get<bool>());
    EXPECT_EQ(game.Wait(), 0);
}

TEST(AutoplayTest, RangesPlayJustThoseLevelsAndBadOnesAreRefused) {
    struct Case {
        const char* range;
        int code;
        const char* says;
    };
    // A single number is a range of one level. A backwards range, a start below 1 and an end above
    // 80 are refused with exit code 2.
    const Case cases[] = {
        {"4-5", 0, "Autoplay: 2 of 2 levels won"}, {"7", 0, "Autoplay: 1 of 1 levels won"},
        {"5-2", 2, "--autoplay wants FROM-TO"},    {"0-3", 2, "--autoplay wants FROM-TO"},
        {"3-81", 2, "--autoplay wants FROM-TO"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.range);
        TempFolder data;
        // The error stream is joined in, so the text is found whichever stream it was written to.
        const Outcome run =
            Autoplay(std::string(c.range) + " --data-dir '" + data.Path().string() + "' 2>&1");
        EXPECT_EQ(run.code, c.code) << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
        if (c.code == 0) {
            EXPECT_NE(run.output.find("of wall time"), std::string::npos) << run.output;
        }
    }
}

// The soak's short form (scripts/soak.sh plays every level twenty times): a few levels twice with the
// seeded extra input between them, every level won, no error line off the soak's expected list.
TEST(AutoplayTest, ASoakWithExtraInputWinsEveryLevelAndLogsOnlyExpectedErrors) {
    TempFolder data;
    // Unlike Autoplay above, this command does not set the quiet-log variable, because the test
    // reads the log's error lines.
    const std::string command = std::string(SLOTFIT_BINARY) +
                                " --autoplay 1-3 --soak 2 --seed 5 --data-dir '" + data.Path().string() +
                                "' --clock 2027-01-05T10:00:00 2>&1";
    std::string output;
    FILE* p = popen(command.c_str(), "r");
    ASSERT_TRUE(p);
    char buffer[1024];
    while (std::fgets(buffer, sizeof buffer, p)) output += buffer;
    const int status = pclose(p);
    // On failure only the last 4000 characters are printed, as a soak's log is long.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << output.substr(output.size() > 4000 ? output.size() - 4000 : 0);
    EXPECT_NE(output.find("Soak: 2 runs, 0 with a level not won"), std::string::npos);
    EXPECT_NE(output.find("Soak run 2 of 2: heap "), std::string::npos);

    std::vector<std::string> expected;
    std::ifstream list(std::string(SLOTFIT_ASSETS_DIR) + "/../scripts/soak-expected-errors.txt");
    // Blank lines must be left out: an empty text is found in every line and would let any error
    // pass.
    for (std::string line; std::getline(list, line);)
        if (!line.empty()) expected.push_back(line);
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        if (line.find("[error]") == std::string::npos) continue;
        bool known = false;
        // An error is expected when any listed text occurs somewhere in it, so times and other
        // changing parts do not matter.
        for (const std::string& e : expected) known = known || line.find(e) != std::string::npos;
        EXPECT_TRUE(known) << line;
    }
}

}  // namespace

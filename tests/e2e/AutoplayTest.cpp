// The shipped levels played headless through real pointer drags, and the progress kept for the
// next start of the game.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tests/support/TempFolder.h"
#include "DriverProcess.h"

namespace {

TEST(AutoplayTest, PlaysEveryLevelAndTheNextStartKeepsTheProgress) {
    TempFolder data;
    const std::string command = std::string("SLOTFIT_QUIET_LOG=1 ") + SLOTFIT_BINARY +
                                " --autoplay --seed 3 --data-dir '" + data.Path().string() + "'";
    FILE* p = popen(command.c_str(), "r");
    ASSERT_TRUE(p);
    std::string output;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, p)) output += buffer;
    const int status = pclose(p);
    EXPECT_EQ(WEXITSTATUS(status), 0) << output;
    for (int level = 1; level <= 10; ++level)
        EXPECT_NE(output.find("Level_" + std::to_string(level) + " won"), std::string::npos) << output;

    DriverProcess game({"--data-dir", data.Path().string()});
    ASSERT_TRUE(game.Started());
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(game.Send({{"cmd", "settings"}, {"key", "LevelStatusKey" + std::to_string(i)}})["value"], 3)
            << i;
    EXPECT_EQ(game.Send({{"cmd", "settings"}, {"key", "LastLevelKey"}})["value"], 11);
    EXPECT_EQ(game.Send({{"cmd", "settings"}, {"key", "FirstOpenKey"}})["value"], 0);
    EXPECT_TRUE(game.Send({{"cmd", "quit"}})["ok"].get<bool>());
    EXPECT_EQ(game.Wait(), 0);
}

}  // namespace

// A level is stored as won the moment its last item is in place: a quit or a kill in the seconds
// before the win screen opens keeps the level passed, the next one open and the first win's coins.
#include <gtest/gtest.h>
#include <signal.h>

#include <string>

#include <nlohmann/json.hpp>

#include "DriverProcess.h"
#include "GameProcess.h"
#include "platform/storage/SettingsStore.h"
#include "tests/support/TempFolder.h"

namespace {

using Json = nlohmann::json;

// What a fresh install holds once level 1 is won, as read by the next start.
void ExpectLevelOneWon(const std::filesystem::path& data) {
    SettingsStore store;
    ASSERT_TRUE(store.Open(data));
    // The status keys count from 0: level 1 is under LevelStatusKey0 and level 2 under
    // LevelStatusKey1.
    EXPECT_EQ(store.GetInt("LevelStatusKey0"), 3) << "level 1 passed";
    EXPECT_EQ(store.GetInt("LevelStatusKey1"), 2) << "level 2 open";
    // The 1 passed here and on the next line differs from the expected 2, so falling back to it
    // cannot look like a stored win.
    EXPECT_EQ(store.GetInt("LastLevelKey", 1), 2);
    EXPECT_EQ(store.GetInt("CurrentLevelKey", 1), 2);
    // Balance and total earned are both exactly 50: the first win is paid, and paid once.
    EXPECT_EQ(store.GetInt("CoinKey"), 50);
    EXPECT_EQ(store.GetInt("TotalCoinEarnedKey"), 50);
}

TEST(WinStoredTest, AQuitOrAKillBeforeTheWinScreenKeepsTheWin) {
    // Six runs, two ways to stop at three delays, each with its own folder and process so that no
    // win carries over.
    for (const bool kill : {false, true})
        for (const double after : {0.0, 0.5, 1.4}) {
            SCOPED_TRACE(std::string(kill ? "SIGKILL " : "quit ") + std::to_string(after) +
                         " s after the drop");
            TempFolder data;
            {
                // The game lives in this inner block, so it is gone before ExpectLevelOneWon opens
                // the same folder.
                DriverProcess game({"--data-dir", data.Path().string(), "--seed", "1"});
                ASSERT_TRUE(game.Started());
                game.Send({{"cmd", "advance"}, {"seconds", 7.5}});  // the loading screen, then level 1
                const Json slots = game.Send(
                    {{"cmd", "get"}, {"ref", "GameController.currentLevel"}, {"field", "slots"}})["value"];
                ASSERT_EQ(slots.size(), 2u);
                for (size_t i = 0; i < slots.size(); ++i) {
                    const std::string slot = "GameController.currentLevel.slots[" + std::to_string(i) + "]";
                    const Json from =
                        game.Send({{"cmd", "find"}, {"ref", slot + ".targetItem.itemInGameUI"}});
                    const Json to = game.Send({{"cmd", "find"}, {"ref", slot}});
                    ASSERT_TRUE(game.Send({{"cmd", "drag"},
                                           {"from", from["screen"]},
                                           {"to", to["screen"]},
                                           {"seconds", 0.3}})["ok"]
                                    .get<bool>());
                    // Time passes between drags but not after the last one, so the delay counts
                    // from the final drop: with two slots, only the first is followed by this half
                    // second.
                    if (i + 1 < slots.size()) game.Send({{"cmd", "advance"}, {"seconds", 0.5}});
                }
                if (after > 0) game.Send({{"cmd", "advance"}, {"seconds", after}});
                // Guards the point of the test: if the win screen were already open, the run would
                // no longer cover the gap before it.
                ASSERT_NE(game.Send({{"cmd", "state"}})["currentUI"], "Win") << "before the win screen";
                if (kill) {
                    // SIGKILL cannot be caught, so no shutdown code runs and the win must have
                    // been stored before this point. Wait then gives -1, where a quit gives 0.
                    game.Signal(SIGKILL);
                    EXPECT_EQ(game.Wait(), -1);
                } else {
                    EXPECT_TRUE(game.Send({{"cmd", "quit"}})["ok"].get<bool>());
                    EXPECT_EQ(game.Wait(), 0);
                }
            }
            ExpectLevelOneWon(data.Path());
        }
}

TEST(WinStoredTest, AutoplayStoppedOnItsWonLineKeepsTheWin) {
    // A process can handle SIGTERM and still save on its way out, but not SIGKILL; the stored
    // result must be the same.
    for (const int sig : {SIGTERM, SIGKILL}) {
        SCOPED_TRACE(sig == SIGKILL ? "SIGKILL" : "SIGTERM");
        TempFolder data;
        {
            GameProcess game({"--autoplay", "1-1", "--seed", "2", "--data-dir", data.Path().string()},
                             (data.Path() / "stderr.txt").string(), {{"SLOTFIT_QUIET_LOG", "1"}});
            ASSERT_TRUE(game.Started());
            // The signal may land right after this line is printed, so the win has to be stored by
            // the time the line appears.
            ASSERT_TRUE(game.WaitForLine("Level_1 won")) << game.Output();
            game.Signal(sig);
            // The exit code is left unchecked, but the process must have ended before its folder
            // is read.
            game.Wait();
        }
        ExpectLevelOneWon(data.Path());
    }
}

}  // namespace

// The whole loop from a fresh data folder, as a player goes through it: levels 1 to 6 won by
// dragging, the rate prompt after level 5, back to the menu, the level select, and a restart.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

#include "DriverProcess.h"
#include "tests/support/TempFolder.h"

namespace {

using Json = nlohmann::json;

using drive::Get;
using drive::IsOpen;
using drive::Ok;

// Drags every open slot's own item into it, from the bar or from another slot, until the level is won.
void WinByDragging(DriverProcess& game) {
    const std::string level = "GameController.currentLevel";
    game.DeclineItemOffer();
    for (int move = 0; move < 12 && Get(game, level, "isWin") != true; ++move) {
        const Json slots = Get(game, level, "slots");
        bool dragged = false;
        for (size_t i = 0; i < slots.size() && !dragged; ++i) {
            const std::string slot = level + ".slots[" + std::to_string(i) + "]";
            Json found = game.Send({{"cmd", "find"}, {"ref", slot}});
            if (!found["activeInScene"].get<bool>()) continue;  // a slot put away after its swap
            if (Get(game, slot, "currentItem") == Get(game, slot, "targetItem")) continue;
            Json from = game.Send({{"cmd", "find"}, {"ref", slot + ".targetItem.itemInGameUI"}})["screen"];
            ASSERT_TRUE(from.is_array()) << slot;
            ASSERT_TRUE(Ok(game.Send({{"cmd", "drag"}, {"from", from}, {"to", found["screen"]}})));
            game.Send({{"cmd", "advance"}, {"seconds", 0.5}});
            dragged = true;
        }
        if (!dragged) game.Send({{"cmd", "advance"}, {"seconds", 0.5}});
    }
    ASSERT_EQ(Get(game, level, "isWin"), true);
    game.Send({{"cmd", "advance"}, {"seconds", 3.5}});
    ASSERT_EQ(game.Send({{"cmd", "state"}})["currentUI"], "Win");
}

// Closes what covers the win screen, presses Next, and taps through the overlay into the new level.
void GoToNextLevel(DriverProcess& game, int next) {
    for (int i = 0; i < 30; ++i) {
        const Json state = game.Send({{"cmd", "state"}});
        if (state["currentUI"] == "GamePlay" && Get(game, "GameController.currentLevel", "isWin") == false &&
            !IsOpen(game, "TapToPlayPopup"))
            break;
        // The rooms' invitation opens over the rate prompt: the one on top first.
        for (const char* h : {"RoomPopup.OnClickClose", "RatePopup.OnClose", "Win.OnClickNextLevel",
                              "TapToPlayPopup.OnClickClose"})
            if (Ok(game.Send({{"cmd", "press"}, {"handler", h}}))) break;
        game.Send({{"cmd", "advance"}, {"seconds", 1.0}});
    }
    ASSERT_EQ(game.Send({{"cmd", "state"}})["level"], next);
    ASSERT_EQ(Get(game, "GameController.currentLevel", "isWin"), false);
}

const char* kRoom = "Room/Room_1";
const char* kSofaCell = "Canvas/Rooms/Container/Bottom/Room1Tab/Pages/Content/Sofa/Sofa_Blue";

bool ActiveInScene(DriverProcess& game, const std::string& ref) {
    const Json found = game.Send({{"cmd", "find"}, {"ref", ref}});
    return Ok(found) && found["activeInScene"] == true;
}

// The rooms open by themselves once the rate prompt is closed; a sofa is bought with the coins of five
// levels and stands in the room, and a tap on the floor walks the character there.
void FurnishAfterTheRatePrompt(DriverProcess& game) {
    game.Send({{"cmd", "advance"}, {"seconds", 1.5}});  // the prompt's close button shows after 1 s
    ASSERT_TRUE(Ok(game.Send({{"cmd", "press"}, {"handler", "RatePopup.OnClose"}})));
    game.Send({{"cmd", "advance"}, {"seconds", 2.0}});
    ASSERT_TRUE(IsOpen(game, "RoomPopup"));
    const int coins = game.Send({{"cmd", "state"}})["coins"].get<int>();
    ASSERT_GE(coins, 200);
    ASSERT_TRUE(
        Ok(game.Send({{"cmd", "click"}, {"ref", "Canvas/Rooms/Container/Bottom/Room1Tab/Tabs/Sofa"}})));
    game.Send({{"cmd", "advance"}, {"seconds", 0.3}});
    ASSERT_TRUE(Ok(game.Send({{"cmd", "click"}, {"ref", kSofaCell}})));
    game.Send({{"cmd", "advance"}, {"seconds", 0.3}});
    EXPECT_EQ(game.Send({{"cmd", "state"}})["coins"], coins - 200);
    EXPECT_TRUE(ActiveInScene(game, std::string(kRoom) + "/Container/Items/Sofa_Blue"));
    EXPECT_FALSE(ActiveInScene(game, std::string(kRoom) + "/Container/Items/Sofa_Red"));
    // The floor at world (2, -1): design pixels (740, 1060).
    ASSERT_TRUE(Ok(game.Send({{"cmd", "tap"}, {"x", 740}, {"y", 1060}})));
    game.Send({{"cmd", "advance"}, {"seconds", 8.0}});
    const Json player = game.Send({{"cmd", "find"}, {"ref", std::string(kRoom) + "/Container/Player"}});
    ASSERT_TRUE(Ok(player));
    EXPECT_NEAR(player["world"][0].get<double>(), 2.0, 0.05);
    EXPECT_NEAR(player["world"][1].get<double>(), -1.0, 0.05);
    ASSERT_TRUE(Ok(game.Send({{"cmd", "press"}, {"handler", "RoomPopup.OnClickClose"}})));
    game.Send({{"cmd", "advance"}, {"seconds", 1.0}});
}

// What the level select's cell for `level` shows: "pass", "playing" or "lock".
std::string CellShows(DriverProcess& game, int level) {
    const int first = (level - 1) / 3 * 3;
    const std::string cell = "Canvas/SelectLevel/Container/Scroller/Content/Cell " + std::to_string(first) +
                             " to " + std::to_string(first + 2) + "/LevelCell" +
                             std::to_string((level - 1) % 3 + 1);
    const Json picture = Get(game, Get(game, cell, "bgImage").get<std::string>(), "sprite");
    if (picture == Get(game, cell, "spritePass")) return "pass";
    if (picture == Get(game, cell, "spritePlaying")) return "playing";
    if (picture == Get(game, cell, "spriteLock")) return "lock";
    return "?";
}

void ExpectTheLevelSelectShowsSixPassed(DriverProcess& game) {
    ASSERT_TRUE(IsOpen(game, "SelectLevel"));
    for (int level = 1; level <= 6; ++level) EXPECT_EQ(CellShows(game, level), "pass") << level;
    EXPECT_EQ(CellShows(game, 7), "playing");
    EXPECT_EQ(CellShows(game, 8), "lock");
}

TEST(LevelLoopTest, SixLevelsRatePromptMenuLevelSelectAndRestart) {
    TempFolder data;
    {
        DriverProcess game(
            {"--data-dir", data.Path().string(), "--seed", "5", "--clock", "2026-12-30T09:00:00"});
        ASSERT_TRUE(game.Started());
        game.Send({{"cmd", "advance"}, {"seconds", 7.5}});
        ASSERT_EQ(game.Send({{"cmd", "state"}})["currentUI"], "GamePlay");
        for (int level = 1; level <= 6; ++level) {
            ASSERT_EQ(game.Send({{"cmd", "state"}})["level"], level);
            WinByDragging(game);
            if (HasFatalFailure()) return;
            if (level == 5) {
                // The prompt opens over the win screen of level 5, not before.
                bool prompted = false;
                for (int i = 0; i < 6 && !prompted; ++i) {
                    prompted = IsOpen(game, "RatePopup");
                    if (!prompted) game.Send({{"cmd", "advance"}, {"seconds", 0.5}});
                }
                EXPECT_TRUE(prompted);
                FurnishAfterTheRatePrompt(game);
                if (HasFatalFailure()) return;
            } else {
                EXPECT_FALSE(IsOpen(game, "RatePopup")) << level;
            }
            if (level < 6) GoToNextLevel(game, level + 1);
            if (HasFatalFailure()) return;
        }
        EXPECT_GE(game.Send({{"cmd", "state"}})["coins"].get<int>(), 6 * 50 - 200);  // less the sofa

        // Back from the win screen (its buttons wait 1.5 s) to the level select, then to the menu.
        game.Send({{"cmd", "advance"}, {"seconds", 1.5}});
        for (const char* h : {"RatePopup.OnClose", "RoomPopup.OnClickClose"})
            if (Ok(game.Send({{"cmd", "press"}, {"handler", h}})))
                game.Send({{"cmd", "advance"}, {"seconds", 1.0}});
        ASSERT_TRUE(Ok(game.Send({{"cmd", "press"}, {"handler", "Win.OnClickBackToSelectLevel"}})));
        game.Send({{"cmd", "advance"}, {"seconds", 1.5}});
        ExpectTheLevelSelectShowsSixPassed(game);
        ASSERT_TRUE(Ok(game.Send({{"cmd", "press"}, {"handler", "SelectLevel.OnClickBack"}})));
        game.Send({{"cmd", "advance"}, {"seconds", 1.5}});
        EXPECT_EQ(game.Send({{"cmd", "state"}})["currentUI"], "MainMenu");
        EXPECT_TRUE(Ok(game.Send({{"cmd", "quit"}})));
        EXPECT_EQ(game.Wait(), 0);
    }

    // A new start of the process: the menu, the same progress, the same coins.
    DriverProcess again(
        {"--data-dir", data.Path().string(), "--seed", "5", "--clock", "2026-12-30T09:30:00"});
    ASSERT_TRUE(again.Started());
    again.Send({{"cmd", "advance"}, {"seconds", 7.5}});
    Json state = again.Send({{"cmd", "state"}});
    EXPECT_EQ(state["currentUI"], "MainMenu");
    EXPECT_EQ(state["level"], 7);
    EXPECT_GE(state["coins"].get<int>(), 6 * 50 - 200);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(again.Send({{"cmd", "settings"}, {"key", "LevelStatusKey" + std::to_string(i)}})["value"],
                  3);
    EXPECT_EQ(again.Send({{"cmd", "settings"}, {"key", "LevelStatusKey6"}})["value"], 2);
    EXPECT_EQ(again.Send({{"cmd", "settings"}, {"key", "RateLevelKey"}})["value"],
              5);  // prompted once, after level 5
    // The room as it was left: the bought sofa in place.
    ASSERT_TRUE(Ok(again.Send({{"cmd", "press"}, {"handler", "MainMenu.OnClickBtnRoom"}})));
    again.Send({{"cmd", "advance"}, {"seconds", 1.5}});
    EXPECT_TRUE(ActiveInScene(again, std::string(kRoom) + "/Container/Items/Sofa_Blue"));
    EXPECT_FALSE(ActiveInScene(again, std::string(kRoom) + "/Container/Items/Sofa_Red"));
    EXPECT_EQ(again.Send({{"cmd", "find"}, {"ref", std::string(kSofaCell) + "/Current"}})["active"], true)
        << "its cell shows it placed";
    ASSERT_TRUE(Ok(again.Send({{"cmd", "press"}, {"handler", "RoomPopup.OnClickClose"}})));
    again.Send({{"cmd", "advance"}, {"seconds", 1.0}});

    // Play on the menu opens level 7 behind the overlay; its back button leads to the level select.
    ASSERT_TRUE(Ok(again.Send({{"cmd", "press"}, {"handler", "MainMenu.OnClickPlay"}})));
    again.Send({{"cmd", "advance"}, {"seconds", 1.5}});
    again.Send({{"cmd", "press"}, {"handler", "TapToPlayPopup.OnClickClose"}});
    again.Send({{"cmd", "advance"}, {"seconds", 1.0}});
    EXPECT_EQ(again.Send({{"cmd", "state"}})["level"], 7);
    ASSERT_TRUE(Ok(again.Send({{"cmd", "press"}, {"handler", "GamePlay.OnClickBack"}})));
    again.Send({{"cmd", "advance"}, {"seconds", 1.5}});
    ExpectTheLevelSelectShowsSixPassed(again);
    EXPECT_TRUE(Ok(again.Send({{"cmd", "quit"}})));
    EXPECT_EQ(again.Wait(), 0);
}

}  // namespace

namespace {

// The rooms screen (a stand-in for now) leads back to where it was opened from.
TEST(LevelLoopTest, RoomsLeadBackToTheLevelAndToTheMenu) {
    TempFolder data;
    DriverProcess game({"--data-dir", data.Path().string(), "--seed", "2"});
    ASSERT_TRUE(game.Started());
    game.Send({{"cmd", "advance"}, {"seconds", 7.5}});
    WinByDragging(game);
    if (HasFatalFailure()) return;
    game.Send({{"cmd", "advance"}, {"seconds", 1.5}});
    ASSERT_TRUE(Ok(game.Send({{"cmd", "press"}, {"handler", "Win.OnClickNextLevel"}})));
    game.Send({{"cmd", "advance"}, {"seconds", 1.5}});
    ASSERT_TRUE(IsOpen(game, "TapToPlayPopup"));
    ASSERT_TRUE(Ok(game.Send({{"cmd", "press"}, {"handler", "TapToPlayPopup.OnClickBtnRoom"}})));
    game.Send({{"cmd", "advance"}, {"seconds", 1.5}});
    ASSERT_TRUE(IsOpen(game, "RoomPopup"));
    ASSERT_TRUE(Ok(game.Send({{"cmd", "press"}, {"handler", "RoomPopup.OnClickClose"}})));
    game.Send({{"cmd", "advance"}, {"seconds", 1.0}});
    EXPECT_TRUE(IsOpen(game, "GamePlay"));
    EXPECT_EQ(game.Send({{"cmd", "state"}})["level"], 2);

    ASSERT_TRUE(Ok(game.Send({{"cmd", "press"}, {"handler", "GamePlay.OnClickBack"}})));
    game.Send({{"cmd", "advance"}, {"seconds", 1.5}});
    ASSERT_TRUE(Ok(game.Send({{"cmd", "press"}, {"handler", "SelectLevel.OnClickBack"}})));
    game.Send({{"cmd", "advance"}, {"seconds", 1.5}});
    ASSERT_TRUE(IsOpen(game, "MainMenu"));
    ASSERT_TRUE(Ok(game.Send({{"cmd", "press"}, {"handler", "MainMenu.OnClickBtnRoom"}})));
    game.Send({{"cmd", "advance"}, {"seconds", 1.5}});
    ASSERT_TRUE(IsOpen(game, "RoomPopup"));
    EXPECT_FALSE(IsOpen(game, "MainMenu"));
    ASSERT_TRUE(Ok(game.Send({{"cmd", "press"}, {"handler", "RoomPopup.OnClickClose"}})));
    game.Send({{"cmd", "advance"}, {"seconds", 1.0}});
    EXPECT_TRUE(IsOpen(game, "MainMenu"));
    EXPECT_TRUE(Ok(game.Send({{"cmd", "quit"}})));
    EXPECT_EQ(game.Wait(), 0);
}

}  // namespace

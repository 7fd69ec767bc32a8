// From level 40 to the last level there is, through the real screens (drags, the win screen, next),
// then the level select: every level passed with its stars, and the first level not made yet shown as
// coming soon with nothing stored for it; the last win screen says it was the last for now, or that
// the run is complete when it is level 80. And a player who has passed them all, whom Play takes to
// the list where the levels end. The last level is found at run time, so the tests follow the levels
// as they ship.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "DriverProcess.h"
#include "core/LocalStorage.h"
#include "game/LevelData.h"
#include "game/LevelStars.h"
#include "game/check/LevelCheck.h"
#include "platform/content/Resources.h"
#include "platform/storage/SettingsStore.h"
#include "tests/support/SeededPlayer.h"
#include "tests/support/TempFolder.h"

namespace {

using Json = nlohmann::json;

using drive::Get;
using drive::IsOpen;
using drive::Ok;

// Drags every open slot's own item into it until the level is won, then waits for the win screen.
void WinCurrentLevel(DriverProcess& game) {
    const std::string level = "GameController.currentLevel";
    game.DeclineItemOffer();
    for (int move = 0; move < 16 && Get(game, level, "isWin") != true; ++move) {
        // A fresh level may still sit under its tap-to-play overlay.
        if (Ok(game.Send({{"cmd", "press"}, {"handler", "TapToPlayPopup.OnClickClose"}}))) {
            game.Send({{"cmd", "advance"}, {"seconds", 0.75}});
            continue;
        }
        const Json slots = Get(game, level, "slots");
        bool dragged = false;
        for (size_t i = 0; i < slots.size() && !dragged; ++i) {
            const std::string slot = level + ".slots[" + std::to_string(i) + "]";
            Json found = game.Send({{"cmd", "find"}, {"ref", slot}});
            if (!found["activeInScene"].get<bool>()) continue;  // put away after its item turned
            if (Get(game, slot, "currentItem") == Get(game, slot, "targetItem")) continue;
            Json from = game.Send({{"cmd", "find"}, {"ref", slot + ".targetItem.itemInGameUI"}})["screen"];
            if (!from.is_array()) continue;  // its item appears once another one turns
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

// Closes what covers the win screen and presses Next until `done` holds.
template <typename Done>
void PressNext(DriverProcess& game, Done done) {
    for (int i = 0; i < 30 && !done(); ++i) {
        for (const char* h : {"RatePopup.OnClose", "RoomPopup.OnClickClose", "Win.OnClickNextLevel"})
            if (Ok(game.Send({{"cmd", "press"}, {"handler", h}}))) break;
        game.Send({{"cmd", "advance"}, {"seconds", 1.0}});
    }
}

std::string Cell(int level) {
    const int first = (level - 1) / 3 * 3;
    return "Canvas/SelectLevel/Container/Scroller/Content/Cell " + std::to_string(first) + " to " +
           std::to_string(first + 2) + "/LevelCell" + std::to_string((level - 1) % 3 + 1);
}

// The levels of the list whose cells are in view now show their stars (a passed level with stars).
void NoteCellsWithStars(DriverProcess& game, int last, std::set<int>& seen) {
    for (int n = 1; n <= last; ++n) {
        if (seen.count(n)) continue;
        const Json stars = game.Send({{"cmd", "find"}, {"ref", Cell(n) + "/Container/Stars"}});
        if (stars.value("activeInScene", false)) seen.insert(n);
    }
}

TEST(LastLevelTest, PlaysFromLevelFortyToTheLastLevelAndEndsAtTheListWithEveryLevelPassed) {
    const std::vector<int> levels = LevelCheck::ExistingLevels(Resources::Root());
    ASSERT_FALSE(levels.empty());
    const int last = levels.back();
    constexpr int kFirst = 40;
    ASSERT_GE(last, kFirst);
    TempFolder data;
    {
        // A player who has passed levels 1 to 39, each with its three stars, and stands at level 40.
        SettingsStore store;
        ASSERT_TRUE(store.Open(data.Path()));
        store.MakeCurrent();
        LocalStorage::SetFirstOpen(false);
        for (int n = 1; n < kFirst; ++n) {
            store.SetInt(LevelData::KeyOf(n - 1), int(LevelState::Pass));
            LevelStars::Keep(n, LevelStars::kMost);
        }
        store.SetInt(LevelData::KeyOf(kFirst - 1), int(LevelState::Processing));
        LocalStorage::SetLastLevel(kFirst);
        LocalStorage::SetCurrentLevelID(kFirst);
        store.Save();
        SettingsStore::ClearCurrent();
    }
    DriverProcess game({"--data-dir", data.Path().string(), "--seed", "7", "--clock", "2026-12-30T10:00:00"});
    ASSERT_TRUE(game.Started());
    game.Send({{"cmd", "advance"}, {"seconds", 7.5}});
    ASSERT_EQ(game.Send({{"cmd", "state"}})["currentUI"], "MainMenu");
    ASSERT_TRUE(Ok(game.Send({{"cmd", "press"}, {"handler", "MainMenu.OnClickPlay"}})));
    game.Send({{"cmd", "advance"}, {"seconds", 1.5}});

    const bool runEnds = last == LocalStorage::TotalLevel;
    for (int n = kFirst; n <= last; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        ASSERT_EQ(game.Send({{"cmd", "state"}})["level"], n);
        WinCurrentLevel(game);
        if (HasFatalFailure()) return;
        // Only the last level's win screen says it was the last one for now, or, for level 80, that
        // the run is complete.
        EXPECT_EQ(
            game.Send({{"cmd", "find"}, {"ref", "Canvas/Win/Container/LastLevelNote"}})["activeInScene"],
            n == last && !runEnds);
        EXPECT_EQ(
            game.Send({{"cmd", "find"}, {"ref", "Canvas/Win/Container/RunCompleteNote"}})["activeInScene"],
            n == last && runEnds);
        if (n == last) break;
        PressNext(game, [&] {
            const Json state = game.Send({{"cmd", "state"}});
            return state["currentUI"] == "GamePlay" && state["level"] == n + 1;
        });
    }

    // Next on the last level's win screen leads to the level select.
    PressNext(game, [&] { return IsOpen(game, "SelectLevel"); });
    game.Send({{"cmd", "advance"}, {"seconds", 1.0}});
    ASSERT_TRUE(IsOpen(game, "SelectLevel"));
    EXPECT_EQ(game.Send({{"cmd", "find"}, {"ref", "GameController.currentLevel"}})["ok"], false);
    EXPECT_EQ(game.Send({{"cmd", "find"}, {"ref", Cell(last) + "/Container/ComingSoon"}})["activeInScene"],
              false);
    EXPECT_EQ(game.Send({{"cmd", "settings"}, {"key", "LastLevelKey"}})["value"], last);
    // Every level is passed with its stars: those played here won in the fewest drags, three stars.
    for (int n = 1; n <= last; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        EXPECT_EQ(game.Send({{"cmd", "settings"}, {"key", LevelData::KeyOf(n - 1)}})["value"],
                  int(LevelState::Pass));
        EXPECT_EQ(game.Send({{"cmd", "settings"}, {"key", LevelStars::KeyOf(n)}})["value"],
                  LevelStars::kMost);
    }
    if (last < LocalStorage::TotalLevel) {
        const int next = last + 1;
        EXPECT_EQ(
            game.Send({{"cmd", "find"}, {"ref", Cell(next) + "/Container/ComingSoon"}})["activeInScene"],
            true);
        EXPECT_EQ(Get(game, Cell(next) + "/Container/ComingSoon", "text"), "Coming soon");
        EXPECT_EQ(game.Send({{"cmd", "settings"}, {"key", LevelData::KeyOf(next - 1)}})["value"], nullptr);
        // Tapping it starts nothing; a card says more levels are on the way.
        ASSERT_TRUE(Ok(game.Send({{"cmd", "click"}, {"ref", Cell(next) + "/Container"}})));
        game.Send({{"cmd", "advance"}, {"seconds", 1.5}});
        EXPECT_TRUE(IsOpen(game, "SelectLevel"));
        EXPECT_TRUE(IsOpen(game, "MoreLevelsPopup"));
        EXPECT_FALSE(IsOpen(game, "GamePlay"));
        ASSERT_TRUE(Ok(game.Send({{"cmd", "press"}, {"handler", "MoreLevelsPopup.Close"}})));
        game.Send({{"cmd", "advance"}, {"seconds", 0.7}});
    }
    // And the list shows it: scrolled from where it stands (the end) up to the top, every cell has its
    // stars on.
    std::set<int> withStars;
    NoteCellsWithStars(game, last, withStars);
    for (int drag = 0; drag < 40 && int(withStars.size()) < last; ++drag) {
        game.Send({{"cmd", "drag"}, {"from", {540, 700}}, {"to", {540, 1500}}, {"seconds", 0.3}});
        game.Send({{"cmd", "advance"}, {"seconds", 0.6}});
        NoteCellsWithStars(game, last, withStars);
    }
    EXPECT_EQ(int(withStars.size()), last);
    EXPECT_TRUE(Ok(game.Send({{"cmd", "quit"}})));
    EXPECT_EQ(game.Wait(), 0);
}

TEST(LastLevelTest, WithEveryLevelPassedPlayOpensTheListWhereTheLevelsEndAndASoonCellShowsACard) {
    const std::vector<int> levels = LevelCheck::ExistingLevels(Resources::Root());
    ASSERT_FALSE(levels.empty());
    const int last = levels.back();
    TempFolder data;
    ASSERT_TRUE(SeedPlayer(data.Path(), last, last));
    DriverProcess game({"--data-dir", data.Path().string(), "--seed", "7", "--clock", "2026-12-30T10:00:00"});
    ASSERT_TRUE(game.Started());
    game.Send({{"cmd", "advance"}, {"seconds", 7.5}});
    ASSERT_EQ(game.Send({{"cmd", "state"}})["currentUI"], "MainMenu");

    ASSERT_TRUE(Ok(game.Send({{"cmd", "press"}, {"handler", "MainMenu.OnClickPlay"}})));
    game.Send({{"cmd", "advance"}, {"seconds", 1.5}});
    EXPECT_TRUE(IsOpen(game, "SelectLevel"));
    EXPECT_FALSE(IsOpen(game, "GamePlay")) << "no replay of the last level";
    EXPECT_EQ(game.Send({{"cmd", "find"}, {"ref", "GameController.currentLevel"}})["ok"], false);
    // Scrolled to where the levels end: the last level and the first one on the way are in view.
    const int first = std::min(last + 1, int(LocalStorage::TotalLevel));
    for (int n : {last, first}) {
        const Json cell = game.Send({{"cmd", "find"}, {"ref", Cell(n) + "/Container"}});
        ASSERT_TRUE(cell["activeInScene"] == true) << n;
        const double y = cell["screen"][1].get<double>();
        EXPECT_GT(y, 300.0) << n;  // below the list's title
        EXPECT_LT(y, 1800.0) << n;
    }
    if (last < LocalStorage::TotalLevel) {
        ASSERT_TRUE(Ok(game.Send({{"cmd", "click"}, {"ref", Cell(first) + "/Container"}})));
        game.Send({{"cmd", "advance"}, {"seconds", 0.7}});
        EXPECT_TRUE(IsOpen(game, "MoreLevelsPopup"));
        EXPECT_EQ(Get(game, "Canvas/MoreLevelsPopup/Container/Message", "text"),
                  "More levels\nare on the way!");
        ASSERT_TRUE(Ok(game.Send({{"cmd", "press"}, {"handler", "MoreLevelsPopup.Close"}})));
        game.Send({{"cmd", "advance"}, {"seconds", 0.7}});
        EXPECT_FALSE(IsOpen(game, "MoreLevelsPopup"));
        EXPECT_TRUE(IsOpen(game, "SelectLevel"));
        EXPECT_EQ(game.Send({{"cmd", "settings"}, {"key", LevelData::KeyOf(first - 1)}})["value"], nullptr);
    }
    EXPECT_TRUE(Ok(game.Send({{"cmd", "quit"}})));
    EXPECT_EQ(game.Wait(), 0);
}

}  // namespace

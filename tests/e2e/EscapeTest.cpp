// Escape through the driver on the real game: the loading screen and the main menu ignore it, every
// popup closes and leaves the screen under it as it was, every other screen goes where its back
// button goes, and a rewarded video takes it for itself.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <SDL2/SDL_image.h>

#include "DriverProcess.h"
#include "core/LocalStorage.h"
#include "game/check/LevelCheck.h"
#include "platform/content/Resources.h"
#include "tests/support/SeededPlayer.h"
#include "tests/support/TempFolder.h"

namespace {

using Json = nlohmann::json;

class EscapeTest : public ::testing::Test {
  protected:
    Json Send(const Json& cmd) {
        Json answer = Game().Send(cmd);
        EXPECT_TRUE(answer.is_object() && answer.value("ok", false)) << cmd.dump() << " -> " << answer.dump();
        return answer;
    }
    void Advance(double seconds) { Send({{"cmd", "advance"}, {"seconds", seconds}}); }
    // Escape, then time for whatever it started (a screen change takes 0.9 s).
    void Escape(double settle = 1.5) {
        Send({{"cmd", "key"}, {"key", "back"}});
        Advance(settle);
    }
    Json State() { return Send({{"cmd", "state"}}); }
    bool Open(const char* type) {
        const Json open = State()["open"];
        return std::find(open.begin(), open.end(), Json(type)) != open.end();
    }
    bool LevelSelectShowing() {
        return Send({{"cmd", "get"}, {"ref", "UIController.selectLevel"}, {"field", "showing"}})["value"] ==
               true;
    }
    void Press(const char* handler) { Send({{"cmd", "press"}, {"handler", handler}}); }
    // The brightness (r + g + b) of a screenshot pixel of the current frame.
    int Brightness(int x, int y) {
        const std::string file = (data.Path() / "shot.png").string();
        Send({{"cmd", "screenshot"}, {"file", file}});
        SDL_Surface* shot = IMG_Load(file.c_str());
        if (!shot) return -1;
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(shot);
        if (!argb) return -1;
        const Uint32 p =
            static_cast<const Uint32*>(argb->pixels)[size_t(y) * size_t(argb->pitch / 4) + size_t(x)];
        SDL_FreeSurface(argb);
        return int((p >> 16) & 0xff) + int((p >> 8) & 0xff) + int(p & 0xff);
    }
    // Drags every item from the bar into its slot and waits for the win screen.
    void WinTheLevel() {
        Json slots =
            Send({{"cmd", "get"}, {"ref", "GameController.currentLevel"}, {"field", "slots"}})["value"];
        for (size_t i = 0; i < slots.size(); ++i) {
            const std::string slot = "GameController.currentLevel.slots[" + std::to_string(i) + "]";
            Json from = Send({{"cmd", "find"}, {"ref", slot + ".targetItem.itemInGameUI"}})["screen"];
            Json to = Send({{"cmd", "find"}, {"ref", slot}})["screen"];
            Send({{"cmd", "drag"}, {"from", from}, {"to", to}, {"seconds", 0.3}});
            Advance(0.5);
        }
        Advance(5.5);  // the win sequence, and the win screen's 1.5 s before it answers
        ASSERT_EQ(State()["currentUI"], "Win");
    }

    // The screen the player sees: the level select is shown over the screen it was opened from.
    std::string Screen() {
        if (LevelSelectShowing()) return "SelectLevel";
        return State()["currentUI"].get<std::string>();
    }
    bool VideoShown() {
        return Game().Send({{"cmd", "find"}, {"ref", "RewardedVideo"}}).value("active", false);
    }

    // Started on first use, so a test can seed the data folder before the game starts in it.
    DriverProcess& Game() {
        if (!process_)
            process_ = std::make_unique<DriverProcess>(std::vector<std::string>{
                "--data-dir", data.Path().string(), "--seed", "5", "--clock", "2026-12-30T10:00:00"});
        return *process_;
    }

    TempFolder data;

  private:
    std::unique_ptr<DriverProcess> process_;
};

// The cell of level `n` in the level select's list.
std::string Cell(int n) {
    const int first = (n - 1) / 3 * 3;
    std::string path = "Canvas/SelectLevel/Container/Scroller/Content/Cell ";
    path += std::to_string(first);
    path += " to ";
    path += std::to_string(first + 2);
    path += "/LevelCell";
    path += std::to_string((n - 1) % 3 + 1);
    path += "/Container";
    return path;
}

TEST_F(EscapeTest, ClosesThePopupOnTopElseGoesBackAndDoesNothingOnTheMenu) {
    ASSERT_TRUE(Game().Started());
    EXPECT_FALSE(Game().Send({{"cmd", "key"}, {"key", "enter"}}).value("ok", true));

    Advance(3.0);
    Escape(0.5);
    EXPECT_TRUE(Open("LoadingScreen"));
    Advance(4.0);
    ASSERT_EQ(State()["currentUI"], "GamePlay");

    // Gameplay -> level select -> menu, where it stays.
    Escape();
    EXPECT_TRUE(LevelSelectShowing());
    EXPECT_EQ(Send({{"cmd", "get"}, {"ref", "GameController"}, {"field", "currentLevelPrefab"}})["value"],
              nullptr);
    Escape();
    EXPECT_FALSE(LevelSelectShowing());
    EXPECT_EQ(State()["currentUI"], "MainMenu");
    Escape();
    Json state = State();
    EXPECT_EQ(state["currentUI"], "MainMenu");
    EXPECT_EQ(state["fading"], false);
    EXPECT_FALSE(LevelSelectShowing());

    // Each card over the menu closes and leaves the menu as it was.
    struct Card {
        const char* opener;
        const char* type;
    };
    const Card cards[] = {{"MainMenu.OnClickShopBtn", "ShopPopup"},
                          {"MainMenu.OnClickBtnDaily", "DailyPopup"},
                          {"MainMenu.OnClickBtnSpin", "SpinPopup"},
                          {"CoinContainer.ShowCoinPopup", "ShopCoinPopup"}};
    for (const Card& c : cards) {
        SCOPED_TRACE(c.type);
        Press(c.opener);
        Advance(0.7);
        ASSERT_TRUE(Open(c.type));
        // The menu shows dimmed behind the card: neither blanked out nor hidden (the shop and the spin
        // are screens of their own over it).
        if (std::string(c.type) != "ShopPopup" && std::string(c.type) != "SpinPopup") {
            const int behind = Brightness(60, 1860);
            EXPECT_GT(behind, 100);
            EXPECT_LT(behind, 450);
        }
        Escape(0.7);
        EXPECT_FALSE(Open(c.type));
        EXPECT_TRUE(Open("MainMenu"));
    }

    // The rooms lead back to the menu.
    Press("MainMenu.OnClickBtnRoom");
    Advance(1.5);
    ASSERT_TRUE(Open("RoomPopup"));
    EXPECT_FALSE(Open("MainMenu"));
    Escape();
    EXPECT_FALSE(Open("RoomPopup"));
    EXPECT_EQ(State()["currentUI"], "MainMenu");
    EXPECT_TRUE(Open("MainMenu"));

    // A won level: Next shows the tap-to-play overlay, which Escape closes into play.
    Press("MainMenu.OnClickPlay");
    Advance(1.5);
    ASSERT_EQ(State()["level"], 1);
    WinTheLevel();
    Press("Win.OnClickNextLevel");
    Advance(1.5);
    ASSERT_TRUE(Open("TapToPlayPopup"));
    Escape(1.0);
    EXPECT_FALSE(Open("TapToPlayPopup"));
    state = State();
    EXPECT_EQ(state["currentUI"], "GamePlay");
    EXPECT_EQ(state["level"], 2);

    // The win screen goes back to the level select, as its levels button does.
    WinTheLevel();
    Escape();
    EXPECT_FALSE(Open("Win"));
    EXPECT_TRUE(LevelSelectShowing());

    Send({{"cmd", "quit"}});
    EXPECT_EQ(Game().Wait(), 0);
}

// Each popup a button opens, over each screen it opens on: Escape closes the popup and only the
// popup. A popup over the menu alone would not tell, since the menu has no back of its own.
TEST_F(EscapeTest, ClosesOnlyThePopupOverEachScreen) {
    // A player at the last level made with every one before it passed: the list shows the levels not
    // made yet past it (while there are any).
    const std::vector<int> made = LevelCheck::ExistingLevels(Resources::Root());
    ASSERT_FALSE(made.empty());
    const int last = made.back();
    ASSERT_TRUE(SeedPlayer(data.Path(), last - 1, last));
    ASSERT_TRUE(Game().Started());
    Advance(7.5);
    ASSERT_EQ(Screen(), "MainMenu");

    struct Row {
        const char* screen;  // where the player stands, and where Escape must leave them
        const char* popup;
        Json open;  // the player's tap that opens it
    };
    const Json openCoinShop = {{"cmd", "press"}, {"handler", "CoinContainer.ShowCoinPopup"}};
    const Row rows[] = {
        {"MainMenu", "ShopPopup", {{"cmd", "press"}, {"handler", "MainMenu.OnClickShopBtn"}}},
        {"MainMenu", "DailyPopup", {{"cmd", "press"}, {"handler", "MainMenu.OnClickBtnDaily"}}},
        {"MainMenu", "SpinPopup", {{"cmd", "press"}, {"handler", "MainMenu.OnClickBtnSpin"}}},
        {"MainMenu", "ShopCoinPopup", openCoinShop},
        {"SelectLevel", "MoreLevelsPopup", {{"cmd", "click"}, {"ref", Cell(last + 1)}}},
        {"Win", "ShopCoinPopup", openCoinShop},
    };
    for (const Row& row : rows) {
        if (std::string(row.popup) == "MoreLevelsPopup" && last >= LocalStorage::TotalLevel) continue;
        SCOPED_TRACE(std::string(row.screen) + " x " + row.popup);
        // Walk to the row's screen: the menu, then the list (Play, then back from the last level), then
        // that level won. With every level made there is no list row, so the win walks through the list.
        const bool needsList = std::string(row.screen) == "SelectLevel" || std::string(row.screen) == "Win";
        if (needsList && Screen() != "SelectLevel" && Screen() != "Win") {
            Press("MainMenu.OnClickPlay");
            Advance(1.5);
            ASSERT_EQ(Screen(), "GamePlay");
            Escape();
        }
        if (std::string(row.screen) == "Win" && Screen() != "Win") {
            Send({{"cmd", "click"}, {"ref", Cell(last)}});
            Advance(1.5);
            ASSERT_EQ(Screen(), "GamePlay");
            WinTheLevel();
        }
        ASSERT_EQ(Screen(), row.screen);
        Send(row.open);
        Advance(0.7);
        ASSERT_TRUE(Open(row.popup));
        Escape();
        EXPECT_FALSE(Open(row.popup));
        EXPECT_EQ(Screen(), row.screen);
        EXPECT_EQ(State()["fading"], false);
    }
}

// While a rewarded video shows, Escape closes it early and nothing under it moves: no reward then or
// later, the screen and the level stay.
TEST_F(EscapeTest, DuringARewardedVideoClosesTheVideoAloneWithoutTheReward) {
    ASSERT_TRUE(SeedPlayer(data.Path(), 32, 33));
    ASSERT_TRUE(Game().Started());
    Advance(7.5);
    Press("MainMenu.OnClickPlay");
    Advance(1.5);
    ASSERT_EQ(Screen(), "GamePlay");
    Game().DeclineItemOffer();  // level 33 offers an item
    ASSERT_EQ(State()["skips"], 0);

    // The skip, paid by video, on the gameplay screen.
    Send({{"cmd", "tap"}, {"x", 950}, {"y", 1585}});
    Advance(0.5);
    ASSERT_TRUE(VideoShown());
    Escape(0.2);
    EXPECT_FALSE(VideoShown());
    Advance(6.0);  // longer than the video: a reward would have come by now
    Json state = State();
    EXPECT_EQ(Screen(), "GamePlay");
    EXPECT_EQ(state["level"], 33);
    EXPECT_EQ(state["skips"], 0);
    EXPECT_TRUE(Send({{"cmd", "find"}, {"ref", "GameController.currentLevel"}}).value("active", false));

    // A locked level's cell, on the level select.
    Escape();
    ASSERT_EQ(Screen(), "SelectLevel");
    Send({{"cmd", "click"}, {"ref", Cell(35)}});
    Advance(0.5);
    ASSERT_TRUE(VideoShown());
    Escape(0.2);
    EXPECT_FALSE(VideoShown());
    Advance(6.0);
    EXPECT_EQ(Screen(), "SelectLevel");
    EXPECT_EQ(State()["fading"], false);
    EXPECT_EQ(Send({{"cmd", "settings"}, {"key", "LevelStatusKey34"}})["value"], nullptr) << "still locked";
    EXPECT_FALSE(Open("GamePlay"));

    Send({{"cmd", "quit"}});
    EXPECT_EQ(Game().Wait(), 0);
}

}  // namespace

// Escape through the driver on the real game: the loading screen and the main menu ignore it, every
// popup closes, and every other screen goes where its back button goes.
#include <nlohmann/json.hpp>
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/TempFolder.h"
#include "DriverProcess.h"

namespace {

using Json = nlohmann::json;

class EscapeTest : public ::testing::Test {
  protected:
    Json Send(const Json& cmd) {
        Json answer = game.Send(cmd);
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

    TempFolder data;
    DriverProcess game{{"--data-dir", data.Path().string(), "--seed", "5", "--clock", "2026-12-30T10:00:00"}};
};

TEST_F(EscapeTest, ClosesThePopupOnTopElseGoesBackAndDoesNothingOnTheMenu) {
    ASSERT_TRUE(game.Started());
    EXPECT_FALSE(game.Send({{"cmd", "key"}, {"key", "enter"}}).value("ok", true));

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
    EXPECT_EQ(game.Wait(), 0);
}

}  // namespace

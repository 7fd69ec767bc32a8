// Escape through the driver on the real game: the loading screen and the main menu ignore it, every
// popup closes, and every other screen goes where its back button goes.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>

#include <SDL2/SDL_image.h>

#include "DriverProcess.h"
#include "tests/support/TempFolder.h"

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
        // The menu shows dimmed behind the card: neither blanked out nor hidden.
        const int behind = Brightness(60, 1860);
        EXPECT_GT(behind, 100);
        EXPECT_LT(behind, 450);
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

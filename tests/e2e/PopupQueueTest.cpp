// One popup at a time on the real game: after the win of level 5 the rate prompt opens alone (the
// room invitation has no rooms to show yet), and a prompt that falls due while a rewarded video plays
// waits for the video to close.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "DriverProcess.h"
#include "tests/support/SeededPlayer.h"
#include "tests/support/TempFolder.h"

namespace {

using Json = nlohmann::json;

class PopupQueueTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Levels 1 to 4 passed, level 5 to play.
        ASSERT_TRUE(SeedPlayer(data.Path(), 4, 5));
        game = std::make_unique<DriverProcess>(std::vector<std::string>{
            "--data-dir", data.Path().string(), "--seed", "5", "--clock", "2026-12-30T10:00:00"});
        ASSERT_TRUE(game->Started());
        Advance(7.5);
        Press("MainMenu.OnClickPlay");
        Advance(1.5);
        ASSERT_EQ(State()["level"], 5);
    }
    Json Send(const Json& cmd) {
        Json answer = game->Send(cmd);
        EXPECT_TRUE(answer.is_object() && answer.value("ok", false)) << cmd.dump() << " -> " << answer.dump();
        return answer;
    }
    void Advance(double seconds) { Send({{"cmd", "advance"}, {"seconds", seconds}}); }
    void Press(const char* handler) { Send({{"cmd", "press"}, {"handler", handler}}); }
    Json State() { return Send({{"cmd", "state"}}); }
    bool Open(const char* type) {
        const Json open = State()["open"];
        return std::find(open.begin(), open.end(), Json(type)) != open.end();
    }
    bool VideoShown() {
        return game->Send({{"cmd", "find"}, {"ref", "RewardedVideo"}}).value("active", false);
    }
    // Drags every item into its slot; returns once the win screen has opened (before its 1.5 s).
    void WinAndWaitForTheWinScreen() {
        const Json slots =
            Send({{"cmd", "get"}, {"ref", "GameController.currentLevel"}, {"field", "slots"}})["value"];
        for (size_t i = 0; i < slots.size(); ++i) {
            const std::string slot = "GameController.currentLevel.slots[" + std::to_string(i) + "]";
            Json from = Send({{"cmd", "find"}, {"ref", slot + ".targetItem.itemInGameUI"}})["screen"];
            Json to = Send({{"cmd", "find"}, {"ref", slot}})["screen"];
            Send({{"cmd", "drag"}, {"from", from}, {"to", to}, {"seconds", 0.3}});
            Advance(0.5);
        }
        for (int i = 0; i < 80 && State()["currentUI"] != "Win"; ++i) Advance(0.1);
        ASSERT_EQ(State()["currentUI"], "Win");
    }

    TempFolder data;
    std::unique_ptr<DriverProcess> game;
};

TEST_F(PopupQueueTest, AfterLevelFiveTheRatePromptOpensAloneAndTheRoomInvitationFollows) {
    WinAndWaitForTheWinScreen();
    Advance(2.0);
    EXPECT_TRUE(Open("RatePopup"));
    EXPECT_FALSE(Open("RoomPopup"));
    EXPECT_EQ(State()["fading"], false);

    Advance(1.5);  // its close button shows 1 s after it opened
    Press("RatePopup.OnClose");
    Advance(2.0);
    EXPECT_FALSE(Open("RatePopup"));
    EXPECT_TRUE(Open("RoomPopup")) << "the rooms, once the prompt is closed";
    EXPECT_EQ(State()["fading"], false);
    EXPECT_FALSE(Open("Win"));
    EXPECT_EQ(Send({{"cmd", "settings"}, {"key", "OpenRoomAtLevel5Key"}})["value"], 1);
}

TEST_F(PopupQueueTest, ARatePromptDueWhileARewardedVideoPlaysWaitsForTheVideo) {
    WinAndWaitForTheWinScreen();
    // The offer, tapped as soon as it has popped in: its video starts before the prompt is due.
    for (int i = 0;
         i < 40 && !game->Send({{"cmd", "press"}, {"handler", "Win.OnClickGetIt"}}).value("ok", false); ++i)
        Advance(0.05);
    for (int i = 0; i < 20 && !VideoShown(); ++i) Advance(1.0 / 60);
    ASSERT_TRUE(VideoShown());
    ASSERT_EQ(Send({{"cmd", "settings"}, {"key", "RateLevelKey"}})["value"], nullptr) << "not due yet";
    Advance(1.0);  // the prompt falls due 1.5 s after the win screen opened
    ASSERT_EQ(Send({{"cmd", "settings"}, {"key", "RateLevelKey"}})["value"], 5) << "asked for";
    EXPECT_TRUE(VideoShown());
    EXPECT_FALSE(Open("RatePopup"));

    Send({{"cmd", "ad"}, {"outcome", "complete"}});
    Advance(0.2);
    EXPECT_FALSE(VideoShown());
    EXPECT_TRUE(Open("RatePopup"));
    Advance(2.0);
    EXPECT_EQ(State()["coins"], 50 + 200) << "the video paid";
    EXPECT_FALSE(Open("RoomPopup"));
}

}  // namespace

// Rewarded videos end to end through the driver: the hint, the skip, a locked level-select cell and
// a level's special item each show the video overlay; closing it early grants nothing, watching it
// grants the one thing asked for. The overlay is on screen while it plays, and the simulated
// services write their analytics and attribution lines to the data folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "DriverProcess.h"
#include "tests/support/TempFolder.h"

namespace {

using Json = nlohmann::json;

class RewardedVideoTest : public ::testing::Test {
  protected:
    Json Send(const Json& cmd) { return game.Send(cmd); }
    bool Ok(const Json& cmd) {
        const Json answer = Send(cmd);
        return answer.is_object() && answer.value("ok", false);
    }
    void Advance(double seconds) { Send({{"cmd", "advance"}, {"seconds", seconds}}); }
    Json Get(const std::string& ref, const char* field) {
        return Send({{"cmd", "get"}, {"ref", ref}, {"field", field}})["value"];
    }
    bool OverlayShown() { return Send({{"cmd", "find"}, {"ref", "RewardedVideo"}}).value("active", false); }
    // The video a button asked for: the overlay is up; then it is watched or closed early.
    void Finish(const char* outcome) {
        Advance(0.5);
        ASSERT_TRUE(OverlayShown());
        ASSERT_TRUE(Ok({{"cmd", "ad"}, {"outcome", outcome}}));
        Advance(0.1);
        EXPECT_FALSE(OverlayShown());
    }
    // Skips the current level by video.
    void SkipByVideo() {
        const Json pressed = Send({{"cmd", "press"}, {"handler", "GamePlay.OnClickSkip"}});
        ASSERT_TRUE(pressed.value("ok", false)) << pressed.dump();
        Finish("complete");
        Advance(2.5);  // the fade to the next level; the network loads its next video
        game.DeclineItemOffer();
    }
    std::vector<Json> Lines(const char* file) {
        std::vector<Json> out;
        std::ifstream in(data.Path() / file);
        for (std::string line; std::getline(in, line);) out.push_back(Json::parse(line));
        return out;
    }

    TempFolder data;
    DriverProcess game{{"--data-dir", data.Path().string(), "--seed", "5", "--clock", "2026-12-30T10:00:00"}};
};

const std::string kRow0 = "Canvas/SelectLevel/Container/Scroller/Content/Cell 0 to 2/";

}  // namespace

TEST_F(RewardedVideoTest, HintSkipLockedCellAndSpecialItemPayOnlyForAWatchedVideo) {
    ASSERT_TRUE(game.Started());
    EXPECT_FALSE(Ok({{"cmd", "ad"}, {"outcome", "complete"}})) << "no video is shown";
    Advance(7.5);  // the loading bar; every network has loaded by now
    ASSERT_EQ(Send({{"cmd", "state"}})["level"], 1);
    SkipByVideo();
    ASSERT_EQ(Send({{"cmd", "state"}})["level"], 2);
    ASSERT_EQ(Send({{"cmd", "state"}})["hints"], 0);

    // The hint: closed early shows nothing, watched shows the hint and leaves the stock at 0.
    ASSERT_TRUE(Ok({{"cmd", "press"}, {"handler", "GamePlay.OnClickHint"}}));
    Finish("skip");
    Advance(0.5);
    EXPECT_EQ(Get("GameController.currentLevel", "isShowingHint"), false);
    Advance(2.0);  // the network loads its next video
    ASSERT_TRUE(Ok({{"cmd", "press"}, {"handler", "GamePlay.OnClickHint"}}));
    EXPECT_EQ(Get("GameController.currentLevel", "isShowingHint"), false) << "nothing before the video";
    Finish("complete");
    Advance(0.2);
    EXPECT_EQ(Get("GameController.currentLevel", "isShowingHint"), true);
    EXPECT_EQ(Send({{"cmd", "state"}})["hints"], 0);
    Advance(2.0);

    // The skip: closed early stays on the level.
    ASSERT_TRUE(Ok({{"cmd", "press"}, {"handler", "GamePlay.OnClickSkip"}}));
    Finish("skip");
    Advance(2.5);
    EXPECT_EQ(Send({{"cmd", "state"}})["level"], 2);

    // A locked cell of the level select: level 3.
    ASSERT_TRUE(Ok({{"cmd", "press"}, {"handler", "GamePlay.OnClickBack"}}));
    Advance(1.5);
    ASSERT_TRUE(Ok({{"cmd", "click"}, {"ref", kRow0 + "LevelCell3/Container"}}));
    Finish("skip");
    Advance(1.5);
    EXPECT_NE(Send({{"cmd", "settings"}, {"key", "LevelStatusKey2"}, {"kind", "int"}})["value"], 4)
        << "locked";
    game.DeclineItemOffer();  // every tap on a cell checks the offer
    EXPECT_EQ(Get("UIController.selectLevel", "showing"), true);
    ASSERT_TRUE(Ok({{"cmd", "click"}, {"ref", kRow0 + "LevelCell3/Container"}}));
    Finish("complete");
    Advance(1.5);
    EXPECT_EQ(Send({{"cmd", "settings"}, {"key", "LevelStatusKey2"}, {"kind", "int"}})["value"], 4);
    EXPECT_EQ(Send({{"cmd", "state"}})["level"], 3);
    Advance(1.0);

    // On to level 8, whose special item opens by video.
    // (skipping level 3 leads back to the frontier, level 2, then on)
    game.DeclineItemOffer();  // level 3 offers an item
    for (int i = 0; i < 10 && Send({{"cmd", "state"}})["level"] != 8; ++i) SkipByVideo();
    ASSERT_EQ(Send({{"cmd", "state"}})["level"], 8);
    Advance(1.0);
    const std::string special = "GameController.currentLevel.specialSlot.targetItem";
    ASSERT_EQ(Get(special, "isUnlocked"), false);
    ASSERT_TRUE(Ok({{"cmd", "click"}, {"ref", special + ".itemInGameUI"}}));
    Finish("skip");
    Advance(0.5);
    EXPECT_EQ(Get(special, "isUnlocked"), false);
    Advance(2.0);
    ASSERT_TRUE(Ok({{"cmd", "click"}, {"ref", special + ".itemInGameUI"}}));
    Finish("complete");
    Advance(0.2);
    EXPECT_EQ(Get(special, "isUnlocked"), true);
    EXPECT_EQ(Get("GameController.currentLevel", "isUseSpecialSlot"), true);

    EXPECT_FALSE(Ok({{"cmd", "ad"}, {"outcome", "skip"}})) << "no video is shown";
    EXPECT_TRUE(Ok({{"cmd", "quit"}}));
    EXPECT_EQ(game.Wait(), 0);

    // What the simulated services received.
    bool levelTwo = false, impression = false;
    for (const Json& line : Lines("analytics.jsonl")) {
        ASSERT_TRUE(line.contains("name") && line.contains("params") && line.contains("time")) << line.dump();
        levelTwo |= line["name"] == "LevelLoaded_02";
        impression |= line["name"] == "ad_impression";
    }
    EXPECT_TRUE(levelTwo);
    EXPECT_TRUE(impression) << "a mediation network showed at least one video";
    EXPECT_FALSE(Lines("attribution.jsonl").empty());
}

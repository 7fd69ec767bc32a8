// The page's view of a level: following WebPage::Moves alone, through the pointer as the browser test
// does with touches, wins level 1 of the real game, and the state it reports follows.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/WebPage.h"
#include "core/LocalStorage.h"
#include "platform/audio/AudioDevice.h"
#include "platform/input/Pointer.h"
#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/storage/SettingsStore.h"
#include "tests/support/TempFolder.h"
#include "tools/solver/PlaySession.h"

namespace {

using Json = nlohmann::json;

// Plays the real game against settings kept in a temporary folder, so saved progress is neither
// read nor changed and play begins at level 1.
class WebPageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::SetEcho(false);
        AudioDevice::PreferSilent(true);
        ASSERT_TRUE(store.Open(dir.Path()));
        store.MakeCurrent();
    }
    void TearDown() override {
        // The scene goes first, while the store is still current, so that anything its objects do
        // with settings on their way out still finds one. The calls after it reset state that
        // outlives the test.
        engine.GetScene().Clear();
        Pointer::Reset();
        SettingsStore::ClearCurrent();
        Log::SetEcho(true);
    }
    void Run(double seconds) {
        for (double t = 0; t < seconds; t += engine.fixedStep) engine.Step(engine.fixedStep);
    }
    // Press, halfway, end and release each get some frames of their own, so the game sees a
    // movement and not a jump. With equal start and end the same steps make a tap.
    void Gesture(float fx, float fy, float tx, float ty) {
        Pointer::Press(fx, fy);
        Run(0.05);
        Pointer::Move((fx + tx) / 2, (fy + ty) / 2);
        Run(0.05);
        Pointer::Move(tx, ty);
        Run(0.05);
        Pointer::Release(tx, ty);
        Run(0.05);
    }
    TempFolder dir;
    SettingsStore store;
    Engine engine;
};

TEST_F(WebPageTest, ItsMovesAloneWinLevelOne) {
    PlaySession session(engine);
    ASSERT_TRUE(session.Started());
    Json state = Json::parse(WebPage::State());
    ASSERT_EQ(state["level"], 1);
    ASSERT_EQ(state["currentUI"], "GamePlay");
    const int coins = state["coins"].get<int>();
    EXPECT_TRUE(Json::parse(WebPage::Moves())["buttons"].contains("GamePlay.OnClickBack"))
        << "shown buttons are named by what they call";

    int drags = 0;
    // The limit of 20 keeps moves that lead nowhere from looping forever.
    for (int step = 0; step < 20 && state["currentUI"] == "GamePlay" && state["level"] == 1; ++step) {
        const Json moves = Json::parse(WebPage::Moves());
        ASSERT_EQ(moves["size"].size(), 2u);
        // Taps go before drags, and only the first move is used: each gesture can change the
        // level, so the moves are asked for again.
        if (!moves["taps"].empty()) {
            const Json& at = moves["taps"][0];
            Gesture(at[0], at[1], at[0], at[1]);
        } else if (!moves["drags"].empty()) {
            const Json& d = moves["drags"][0];
            Gesture(d[0], d[1], d[2], d[3]);
            ++drags;
        }
        // Gives the move a second to settle before the state is read.
        Run(1.0);
        state = Json::parse(WebPage::State());
    }
    EXPECT_EQ(drags, 2);  // one per slot: no wrong placement
    EXPECT_TRUE(session.WaitForWinScreen());
    state = Json::parse(WebPage::State());
    EXPECT_EQ(state["currentUI"], "Win");
    EXPECT_GT(state["coins"].get<int>(), coins);
    EXPECT_EQ(Json::parse(WebPage::Moves())["drags"].size(), 0u);  // nothing left to place
    // The win also has to reach the saved progress, not just the page.
    EXPECT_EQ(LocalStorage::CurrentLevelID(), 2);
}

}  // namespace

// What the game opens on once the loading bar has filled, and the reachability notice.
#include <gtest/gtest.h>

#include "platform/ui/PlayerNotice.h"
#include "tests/support/GameFlowTest.h"
#include "ui/NoInternetPopup.h"
#include "ui/SelectLevel.h"

namespace {

using GameStartTest = GameFlowTest;

TEST_F(GameStartTest, FreshInstallOpensLevelOneWithItsHintAfterTheLoadingBar) {
    LogCapture log;
    // Nothing is stored beforehand, which makes this a first launch.
    Build();
    EXPECT_FALSE(Active("Shot")) << "the screenshot object is hidden at creation";
    // The bar is done somewhere between 6.9 s and 7.1 s, so the checks sit just before and just
    // after that moment.
    engine.Advance(6.9);
    EXPECT_EQ(LevelCount(), 0) << "nothing opens while the bar fills";
    EXPECT_TRUE(Active("Canvas/Loading/Container"));

    engine.Advance(0.2);
    ASSERT_EQ(LevelCount(), 1);
    EXPECT_EQ(Levels()->Children()[0]->name, "Level_1");
    // Despite its name, currentLevelPrefab refers to the instance in the scene, not to the
    // template it was made from.
    EXPECT_EQ(gc->currentLevelPrefab.Get(), Levels()->Children()[0].get());
    ASSERT_TRUE(gc->currentLevel);
    EXPECT_EQ(gc->currentLevelID, 1);
    EXPECT_EQ(LevelText(), "Level 1");
    EXPECT_FALSE(Active("Canvas/MainMenu/Container")) << "no main menu on the first launch";
    EXPECT_TRUE(Active("Canvas/GamePlay/Container"));
    EXPECT_FALSE(Active("Canvas/Loading/Container"));
    EXPECT_FALSE(LocalStorage::FirstOpen());
    EXPECT_EQ(store.GetInt("LevelStatusKey0"), 2);
    EXPECT_EQ(gc->StateOf(2), LevelState::Lock);
    // The shop is prepared by either its first-launch call or its returning call, so one is
    // expected once and the other not at all.
    EXPECT_EQ(CountExact(log, "Shop Firt Init"), 1);
    EXPECT_EQ(log.Count("RoomShopPopup.FirtInit"), 1);
    EXPECT_EQ(CountExact(log, "Shop Set Up"), 0);
    EXPECT_TRUE(log.Contains("Load Level 01"));

    engine.Advance(0.3);  // the level's first frame has passed
    EXPECT_TRUE(gc->currentLevel->isShowingHint);
    EXPECT_TRUE(log.Contains("Showed Hint Hint"));

    EXPECT_FALSE(Find("Canvas/Daily/Quests")->ActiveSelf());
    // The daily objects are still hidden 0.3 s after the previous step and shown after 0.6 s,
    // which brackets their delay.
    engine.Advance(0.3);
    EXPECT_TRUE(Find("Canvas/Daily/Quests")->ActiveSelf()) << "daily features start 0.5 s after loading";
    EXPECT_TRUE(Find("Canvas/Daily/Rewards")->ActiveSelf());
}

TEST_F(GameStartTest, StartUpBranches) {
    enum class Opens { MainMenu, SelectLevel };
    struct Case {
        const char* what;
        bool firstOpen;
        bool unlockAll;
        int current;
        bool passedAll;
        Opens opens;
        const char* shopCall;
    };
    // The passed-all flag or unlock-all leads to the level select, and the number alone does not:
    // level 80 without the flag still opens the main menu. The shop call depends only on whether
    // this is the first launch.
    const Case cases[] = {
        {"returning player", false, false, 12, false, Opens::MainMenu, "Shop Set Up"},
        {"every level passed", false, false, 80, true, Opens::SelectLevel, "Shop Set Up"},
        {"at level 80, not yet passed", false, false, 80, false, Opens::MainMenu, "Shop Set Up"},
        {"unlock-all, first launch", true, true, 1, false, Opens::SelectLevel, "Shop Firt Init"},
        {"unlock-all, returning", false, true, 1, false, Opens::SelectLevel, "Shop Set Up"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store.DeleteAll();
        // The settings go in before Build, since the controller reads them when it is created.
        LocalStorage::SetFirstOpen(c.firstOpen);
        LocalStorage::SetCurrentLevelID(c.current);
        LocalStorage::SetIsPassedAllLevel(c.passedAll);
        LogCapture log;
        Build(c.unlockAll);
        engine.Advance(7.1);
        EXPECT_EQ(LevelCount(), 0);
        EXPECT_EQ(Active("Canvas/MainMenu/Container"), c.opens == Opens::MainMenu);
        EXPECT_EQ(Active("Canvas/SelectLevel/Container"), c.opens == Opens::SelectLevel);
        EXPECT_EQ(Find("Canvas/SelectLevel")->GetComponent<SelectLevel>()->showing,
                  c.opens == Opens::SelectLevel);
        EXPECT_EQ(CountExact(log, c.shopCall), 1);
        EXPECT_FALSE(LocalStorage::FirstOpen());
        // Clearing the scene removes this controller, so that the one built for the next case can
        // register.
        engine.GetScene().Clear();
    }
}

TEST_F(GameStartTest, NoInternetNoticeFollowsReachability) {
    StartReturning(3);
    auto* popup = Find("Canvas/NoInternet")->GetComponent<NoInternetPopup>();
    EXPECT_FALSE(popup->IsOpen);
    Reachability::Force(false);
    // The change is not noticed at once: depending on where the poll stands, it takes anything up
    // to one interval, and the limit below adds a little for the frames.
    const double opened = SecondsUntil([&] { return popup->IsOpen; });
    EXPECT_GE(opened, 0.0);
    EXPECT_LE(opened, 3.05) << "the poll runs every 3 s";
    EXPECT_TRUE(Active("Canvas/NoInternet"));
    // Four seconds is longer than the poll interval, so at least one more poll runs while the
    // notice is open.
    engine.Advance(4.0);
    EXPECT_TRUE(popup->IsOpen) << "an open notice is not opened again";
    // The same poll closes the notice, so this wait again allows one interval and a little more.
    Reachability::Force(true);
    EXPECT_GE(SecondsUntil([&] { return !popup->IsOpen; }, 3.1), 0.0);
}

}  // namespace

namespace {

// A first level that does not load (a number beyond a double in its file) still leaves the loading
// screen, and the first launch is not spent on it.
TEST_F(GameStartTest, BrokenFirstLevelLeavesTheLoadingScreenAndKeepsTheFirstLaunch) {
    // The text is well-formed JSON, but 1e400 is past the largest double, about 1.8e308, so the
    // failure comes from reading the number.
    std::ofstream(assets.Path() / "Levels" / "Level_1.json", std::ios::trunc)
        << R"({ "name": "Level_1", "transform": { "position": [1e400, 0, 0] } })";
    // Called after the file is rewritten and before the build, so that the load reads the new text
    // and not an unused copy from before.
    Resources::UnloadUnusedAssets();
    LogCapture log;
    Build();
    engine.Advance(7.2);
    EXPECT_FALSE(Active("Canvas/Loading/Container"));
    EXPECT_TRUE(log.Contains("Levels/Level_1: malformed JSON", LogLevel::Error));
    EXPECT_FALSE(gc->currentLevel);
    // The flag is cleared only when a level really opens, so the next start is a first launch
    // again and the shop's first-launch call is still to come.
    EXPECT_TRUE(LocalStorage::FirstOpen());
    EXPECT_EQ(CountExact(log, "Shop Firt Init"), 0);
}

// A level whose file does not load tells the player so and opens the level select, whether it is the
// first launch's level 1 or a level opened later.
TEST_F(GameStartTest, ALevelThatDoesNotLoadIsToldAndOpensTheLevelSelect) {
    // Both files are broken before the build: level 1 fails during start-up, and level 4 fails
    // later, when it is asked for in the middle of a run.
    for (const int broken : {1, 4})
        std::ofstream(assets.Path() / "Levels" / ("Level_" + std::to_string(broken) + ".json"),
                      std::ios::trunc)
            << R"({ "name": "Level", "transform": { "position": [1e400, 0, 0] } })";
    Resources::UnloadUnusedAssets();
    Build();
    engine.Advance(7.2);
    for (const int broken : {1, 4}) {
        SCOPED_TRACE(broken);
        // Level 1 needs no preparation, because the first launch has already tried to load it.
        if (broken != 1) {
            // From a level being played.
            gc->LoadLevel(2);
            ASSERT_TRUE(gc->currentLevel);
            // The level select is still open from the failure of level 1. It has to be closed, or
            // the check at the end would pass without level 4 having opened it.
            ui->selectLevel->OnClose();
            engine.Advance(0.5);
            ASSERT_TRUE(Active("Canvas/GamePlay/Container"));
            ASSERT_FALSE(Active("Canvas/SelectLevel/Container"));
            gc->LoadLevel(broken);
            engine.Advance(0.5);
        }
        EXPECT_FALSE(gc->currentLevel);
        // For level 4 this also shows that level 2, which was being played, is gone and not left
        // running behind the level select.
        EXPECT_EQ(LevelCount(), 0);
        // The number is part of the text searched for, so the notice left by level 1 cannot
        // satisfy the check for level 4.
        EXPECT_NE(PlayerNotice::Text().find("Level " + std::to_string(broken) + " could not be opened"),
                  std::string::npos)
            << PlayerNotice::Text();
        EXPECT_TRUE(Active("Canvas/SelectLevel/Container"));
        EXPECT_FALSE(Active("Canvas/GamePlay/Container"));
    }
}

}  // namespace

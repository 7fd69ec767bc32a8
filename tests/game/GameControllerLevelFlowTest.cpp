// Loading, winning, losing, skipping and hints through the controller, with the screens it drives.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/EventDispacher.h"
#include "core/EventName.h"
#include "tests/support/GameFlowTest.h"
#include "ui/SelectLevel.h"
#include "ui/Win.h"

namespace {

using LevelFlowTest = GameFlowTest;

// Counts "GameFinish" while alive; the dispatcher is process-wide.
struct FinishCounter {
    int count = 0;
    // The handler captures this, so a counter must stay where it was made, and count is declared
    // first so that it is zero before the listener is registered.
    ListenerId id = EventDispacher::AddListener(EventName::GameFinish, EventHandler<>([this] { ++count; }));
    // The dispatcher outlives the test, so a listener left behind would write into a counter that
    // no longer exists the next time a level finishes.
    ~FinishCounter() { EventDispacher::RemoveListener(EventName::GameFinish, id); }
};

// All the cases run on one controller without a reset, so each load also has to replace the level
// of the case before it.
TEST_F(LevelFlowTest, LoadLevelClampsAndKeepsOneInstance) {
    StartReturning(3);
    struct Case {
        int asked;
        int loaded;
    };
    // Requests outside 1 to 80 go to the nearer end: 0 and -7 load level 1, 81 loads level 80.
    // Requests inside, the two ends included, load as asked.
    const Case cases[] = {{0, 1}, {81, 80}, {-7, 1}, {37, 37}, {80, 80}, {1, 1}};
    for (const Case& c : cases) {
        // A new capture for each case matters because three of them load level 1, and a shared log
        // would let an earlier line satisfy a later check.
        LogCapture log;
        gc->LoadLevel(c.asked);
        // The frame gives the destruction of the previous instance time to finish before the
        // children are counted.
        engine.RunFrames(1);
        const std::string name = "Level_" + std::to_string(c.loaded);
        // This is an assertion because the next line indexes the first child, which an empty list
        // does not have.
        ASSERT_EQ(LevelCount(), 1) << c.asked;
        EXPECT_EQ(Levels()->Children()[0]->name, name) << c.asked;
        EXPECT_EQ(gc->currentLevelID, c.loaded) << c.asked;
        ASSERT_TRUE(gc->currentLevel) << c.asked;
        EXPECT_EQ(gc->currentLevel->sceneObject()->name, name);
        EXPECT_EQ(LevelText(), "Level " + std::to_string(c.loaded));
        EXPECT_TRUE(log.Contains("Load Level " + Bridge::LevelText(c.loaded)));
        EXPECT_TRUE(Active("Canvas/GamePlay/Container"));
    }
    gc->DestroyLevel();
    engine.RunFrames(1);
    EXPECT_EQ(LevelCount(), 0);
    EXPECT_FALSE(gc->currentLevelPrefab);
    EXPECT_FALSE(gc->currentLevel);
}

TEST_F(LevelFlowTest, MissingTemplateIsLoggedAndSurvived) {
    StartReturning(3);
    // The file has to go after the start-up and before the load, so that only the lookup of level
    // 9 fails.
    std::filesystem::remove(assets.Path() / "Levels" / "Level_9.json");
    LogCapture log;
    gc->LoadLevel(9);
    engine.RunFrames(2);
    EXPECT_TRUE(log.Contains("Levels/Level_9", LogLevel::Error));
    EXPECT_EQ(LevelCount(), 0);
    EXPECT_FALSE(gc->currentLevel);
    // The number moves to 9 although no instance was made, so currentLevelID alone does not show
    // that a level is loaded; currentLevel does.
    EXPECT_EQ(gc->currentLevelID, 9);
    gc->DOWin();  // nothing to win: no effect
    gc->ShowHint();
    engine.RunFrames(2);
}

TEST_F(LevelFlowTest, WinRunsOnceZoomsAndOpensTheWinScreen) {
    LocalStorage::SetOpenRoomAtLV5(true);  // no room invitation after this win
    StartReturning(5);
    gc->LoadLevel(5);
    engine.RunFrames(2);
    // The raw pointer is good for the checks below because no other level is loaded until Next is
    // clicked near the end.
    Level* level = gc->currentLevel.Get();
    ASSERT_TRUE(level);
    FinishCounter finished;
    LogCapture log;
    // The first result decides. The second win and the late lose must neither raise GameFinish
    // again nor change the flags of the level.
    gc->DOWin();
    gc->DOWin();
    gc->DOLose();
    EXPECT_EQ(finished.count, 1);
    EXPECT_TRUE(level->isWin);
    EXPECT_FALSE(level->isLose) << "a lose after a win does nothing";
    EXPECT_TRUE(level->isBlocked);

    // The extra 0.05 s lets the zoom reach its end pose, so the three values below are final ones
    // and not points on the way.
    engine.Advance(1.05);  // 0.5 s until the board calls back, then the 0.5 s zoom
    EXPECT_NEAR(level->transform().Position().x, 0.5f, 1e-3);
    EXPECT_NEAR(level->transform().Position().y, 0.4f, 1e-3);
    EXPECT_NEAR(level->transform().localScale.x, 0.8f, 1e-3);
    EXPECT_FALSE(Active("Canvas/Win/Container"));

    // SecondsUntil gives the time waited, and the checks on it treat a negative result as a wait
    // that ran out.
    const double more = SecondsUntil([&] { return Active("Canvas/Win/Container"); }, 3.0);
    // The zoom starts at 0.5 s and the screen opens 1.5 s later, at 2.0 s. With 1.05 s already
    // run, about 0.95 s should remain.
    EXPECT_NEAR(1.05 + more, 2.0, 0.05) << "the win screen opens 1.5 s after the zoom starts";
    EXPECT_FALSE(Active("Canvas/GamePlay/Container"));
    Win* win = Find("Canvas/Win")->GetComponent<Win>();
    EXPECT_EQ(win->currentLV, 5);
    // A win counts for the day's win and pass quests.
    EXPECT_EQ(SettingsStore::Current().GetInt("QuestAmountPassLevel"), 1);
    EXPECT_EQ(SettingsStore::Current().GetInt("QuestAmountWinLevel"), 1);
    // Winning level 5 twice in a row must still end on 6, not 7.
    EXPECT_EQ(gc->currentLevelID, 6) << "the win screen moved progress on once";
    EXPECT_EQ(gc->StateOf(5), LevelState::Pass);
    EXPECT_EQ(gc->StateOf(6), LevelState::Processing);
    EXPECT_EQ(LocalStorage::LastLevel(), 6);

    // Next (once the screen is ready), under the fade, loads the level the controller now points at.
    ASSERT_GE(SecondsUntil([&] { return win->ready; }, 2.0), 0.0);
    // The click comes only after ready is set; the screen's container becomes active earlier than
    // that.
    win->OnClickNextLevel();
    EXPECT_GE(
        SecondsUntil([&] { return LevelCount() == 1 && Levels()->Children()[0]->name == "Level_6"; }, 2.0),
        0.0);
    EXPECT_TRUE(log.Contains("Current level ID = 6", LogLevel::Info));
    EXPECT_FALSE(Active("Canvas/Win/Container"));
    EXPECT_TRUE(Active("Canvas/GamePlay/Container"));
}

TEST_F(LevelFlowTest, LoseReloadsTheSameLevelWhichCanThenBeWon) {
    StartReturning(4);
    gc->LoadLevel(4);
    engine.RunFrames(2);
    // This pointer must not be used once the reload has destroyed the level, which is why a Ref
    // takes over for the wait below.
    Level* lost = gc->currentLevel.Get();
    FinishCounter finished;
    gc->DOLose();
    // This is the mirror of the win test: after a lose, a win on the same instance must raise no
    // event and leave isWin false.
    gc->DOWin();
    EXPECT_EQ(finished.count, 1);
    EXPECT_FALSE(lost->isWin);
    Ref<Level> old(lost);
    // The Ref turns false when its level is destroyed, so the wait ends only when the lost
    // instance is really gone, not merely when a level of the same name is there.
    EXPECT_GE(SecondsUntil([&] { return !old; }, 3.0), 0.0);
    ASSERT_TRUE(gc->currentLevel);
    EXPECT_EQ(gc->currentLevel->sceneObject()->name, "Level_4");
    EXPECT_EQ(gc->currentLevelID, 4);
    EXPECT_EQ(gc->StateOf(4), LevelState::Processing) << "a lost level stays as it was";
    // The fresh instance gets its first frames before it is won, as after the other loads here.
    engine.RunFrames(2);
    gc->DOWin();
    EXPECT_EQ(finished.count, 2) << "the new instance can be won";
}

TEST_F(LevelFlowTest, SkippingLevel79PassesAllAndOpensTheLevelSelect) {
    StartReturning(79);
    gc->LoadLevel(79);
    engine.RunFrames(2);
    LogCapture log;
    // Level 79 is the last with a level after it. Skipping it moves the number to 80 but leads to
    // the level select instead of loading level 80.
    gc->SkipLevel();
    // A skip counts for the pass quest alone.
    EXPECT_EQ(SettingsStore::Current().GetInt("QuestAmountPassLevel"), 1);
    EXPECT_EQ(SettingsStore::Current().GetInt("QuestAmountWinLevel"), 0);
    EXPECT_EQ(gc->currentLevelID, 80);
    auto* select = Find("Canvas/SelectLevel")->GetComponent<SelectLevel>();
    EXPECT_GE(SecondsUntil([&] { return select->showing; }, 2.0), 0.0);
    // The flag is set by passing 79 and does not mean that level 80 was won: its state below is
    // still Processing.
    EXPECT_TRUE(LocalStorage::IsPassedAllLevel());
    engine.RunFrames(1);
    EXPECT_EQ(LevelCount(), 0);
    EXPECT_FALSE(Active("Canvas/GamePlay/Container"));
    EXPECT_EQ(gc->StateOf(79), LevelState::Pass);
    EXPECT_EQ(gc->StateOf(80), LevelState::Processing) << "level 80 can still be chosen";
    EXPECT_EQ(LocalStorage::LastLevel(), 80);
    EXPECT_EQ(LocalStorage::CurrentLevelID(), 80);
}

TEST_F(LevelFlowTest, SkipLoadsTheNextLevelAndOffersAnItemOnCadenceLevels) {
    struct Case {
        int from;
        bool offer;
    };
    // The level skipped to decides the offer. With the cadence 3, 8, 13 up to 78, skipping 7
    // reaches 8 and skipping 77 reaches 78, which both offer, while skipping 5 reaches 6, which
    // does not.
    for (const Case c : {Case{7, true}, Case{5, false}, Case{77, true}}) {
        SCOPED_TRACE(c.from);
        // The stored states and quest counts of the case before would otherwise carry over into
        // this start.
        store.DeleteAll();
        StartReturning(c.from);
        gc->LoadLevel(c.from);
        engine.RunFrames(2);
        LogCapture log;
        gc->SkipLevel();
        const std::string next = "Level_" + std::to_string(c.from + 1);
        const double loaded =
            SecondsUntil([&] { return LevelCount() == 1 && Levels()->Children()[0]->name == next; }, 2.0);
        EXPECT_GE(loaded, 0.0);
        // At 0.2 s the delay has not run out, so even the offering cases must still have logged
        // nothing.
        engine.Advance(0.2);
        EXPECT_EQ(log.Count("ShopUnlockPopup.OnOpen"), 0) << "the offer waits 0.25 s";
        // Then it waits its turn behind the screen change.
        EXPECT_GE(SecondsUntil([&] { return !ui->SomethingShows(); }, 2.0), 0.0);
        // Once no screen shows, the queued offer needs a frame to open before it is counted.
        engine.RunFrames(1);
        EXPECT_EQ(log.Count("ShopUnlockPopup.OnOpen"), c.offer ? 1 : 0);
        EXPECT_EQ(gc->StateOf(c.from), LevelState::Pass);
        EXPECT_EQ(gc->StateOf(c.from + 1), LevelState::Processing);
        // The controller of this case has to go before the next start, since a second one does not
        // take over GameController::Instance.
        engine.GetScene().Clear();
    }
}

TEST_F(LevelFlowTest, HintShowsAtOnceOrAfterAReloadWhenTheBoardAsks) {
    StartReturning(3);
    gc->LoadLevel(3);
    engine.RunFrames(2);
    LogCapture log;
    // UseHint adds to the hint quest and also shows the hint, which on this board happens in the
    // same call.
    gc->UseHint();
    EXPECT_EQ(SettingsStore::Current().GetInt("QuestAmountUseHint"), 1);
    EXPECT_EQ(log.Count("Showed Hint"), 1);
    EXPECT_EQ(log.Count("Hint Level 03"), 1);

    // The first hint is hidden and the board flagged, so that the next request takes the path that
    // loads the level again.
    gc->currentLevel->HideHint();
    gc->currentLevel->reloadLevelToShowHint = true;
    // Holding the old level by Ref lets the end of the test check that the reload destroyed it.
    Ref<Level> old = gc->currentLevel;
    gc->ShowHint();
    EXPECT_EQ(log.Count("Hint Level 03"), 2);
    EXPECT_NE(gc->currentLevel.Get(), old.Get()) << "a fresh instance of the same level";
    EXPECT_EQ(gc->currentLevelID, 3);
    // The hint request is logged at once, but the hint itself appears only between 0.45 s and 0.55
    // s after the reload, so the count is checked on both sides of that moment.
    engine.Advance(0.45);
    EXPECT_EQ(log.Count("Showed Hint"), 1);
    engine.Advance(0.1);
    EXPECT_EQ(log.Count("Showed Hint"), 2);
    EXPECT_TRUE(gc->currentLevel->isShowingHint);
    EXPECT_FALSE(old);
}

}  // namespace

namespace {

// Only levels 1 to 12 are made: winning (Next) or skipping level 12 passes it and goes to the level
// select, storing nothing for level 13; replaying from the win screen stays on level 12.
TEST_F(LevelFlowTest, TheLastLevelMadeLeadsToTheLevelSelectAndOpensNothingAfterIt) {
    enum class Leave { Next, Skip, Replay };
    // The three ways of leaving share one body; the loop starts from an empty scene and store each
    // time, so no way sees the progress of another.
    for (Leave leave : {Leave::Next, Leave::Skip, Leave::Replay}) {
        SCOPED_TRACE(int(leave));
        engine.GetScene().Clear();
        store.DeleteAll();
        // Level 12 becomes the last one with a template. Removing a file that an earlier pass
        // already removed is no error, as std::filesystem::remove then just returns false.
        for (int n = 13; n <= LocalStorage::TotalLevel; ++n)
            std::filesystem::remove(assets.Path() / "Levels" / ("Level_" + std::to_string(n) + ".json"));
        // This has to follow DeleteAll, which would wipe it, and it keeps the room invitation from
        // following the win.
        LocalStorage::SetOpenRoomAtLV5(true);
        StartReturning(12);
        ASSERT_FALSE(gc->LevelExists(13));
        gc->LoadLevel(12);
        engine.RunFrames(2);
        auto* select = Find("Canvas/SelectLevel")->GetComponent<SelectLevel>();
        if (leave == Leave::Skip) {
            gc->SkipLevel();
        } else {
            gc->DOWin();
            Win* win = Find("Canvas/Win")->GetComponent<Win>();
            // The limit covers the two seconds or so before the win screen opens and the further
            // wait until it takes clicks.
            ASSERT_GE(SecondsUntil([&] { return win->ready; }, 6.0), 0.0);
            if (leave == Leave::Next)
                win->OnClickNextLevel();
            else
                win->OnClickReplay();
        }
        engine.Advance(1.5);
        if (leave == Leave::Replay) {
            EXPECT_EQ(LevelCount(), 1);
            EXPECT_EQ(Levels()->Children()[0]->name, "Level_12");
        } else {
            EXPECT_TRUE(select->showing);
            EXPECT_EQ(LevelCount(), 0);
            EXPECT_FALSE(Active("Canvas/GamePlay/Container"));
        }
        // This holds for Replay too, because the win was stored before the player chose how to
        // leave.
        EXPECT_EQ(gc->StateOf(12), LevelState::Pass);
        // Keys count from zero, so KeyOf(12) belongs to level 13, and the default of -1 tells an
        // absent entry from a stored state.
        EXPECT_EQ(store.GetInt(LevelData::KeyOf(12), -1), -1) << "no unlock stored for level 13";
        EXPECT_EQ(LocalStorage::LastLevel(), 12);
        EXPECT_EQ(LocalStorage::CurrentLevelID(), 12);
        // The flag stays off although each level made is passed, because the full run of 80 is
        // not.
        EXPECT_FALSE(LocalStorage::IsPassedAllLevel());
    }
}

// The win is stored the moment the level is won, not when the win screen opens seconds later; the
// screen still pays (its counter moves) when it opens, and a replayed level pays nothing.
TEST_F(LevelFlowTest, WinIsStoredTheMomentTheLevelIsWon) {
    LocalStorage::SetOpenRoomAtLV5(true);
    StartReturning(5);
    gc->LoadLevel(5);
    engine.RunFrames(2);
    ASSERT_TRUE(gc->currentLevel);
    gc->DOWin();
    // Level 5 is stored under key 4 and level 6 under key 5, since the keys are one below the
    // level numbers.
    EXPECT_EQ(store.GetInt("LevelStatusKey4"), int(LevelState::Pass));
    EXPECT_EQ(store.GetInt("LevelStatusKey5"), int(LevelState::Processing));
    EXPECT_EQ(store.GetInt(LocalStorage::LastLevelKey), 6);
    EXPECT_EQ(store.GetInt(LocalStorage::CurrentLevelKey), 6);
    EXPECT_EQ(store.GetInt(LocalStorage::CoinKey), 50);
    // Between the win and its screen the stored number, 6, is one ahead of the controller's, 5.
    // Code that runs in that gap must not take them to be equal.
    EXPECT_EQ(gc->currentLevelID, 5) << "the run moves on when the win screen opens";
    EXPECT_FALSE(store.SavingFails());

    Win* win = Find("Canvas/Win")->GetComponent<Win>();
    ASSERT_GE(SecondsUntil([&] { return Active("Canvas/Win/Container"); }, 4.0), 0.0);
    EXPECT_EQ(win->currentLV, 5);
    EXPECT_EQ(gc->currentLevelID, 6);
    // The balance is the same 50 as right after the win, so opening the screen must not add the
    // reward a second time.
    EXPECT_EQ(LocalStorage::Coin(), 50) << "paid once, at the win";

    // The same level again: stored as passed already, so nothing more is paid.
    ASSERT_GE(SecondsUntil([&] { return win->ready; }, 2.0), 0.0);
    win->OnClickReplay();
    // All three conditions are needed: the number has to come back from 6 to 5, a level has to be
    // loaded, and the win screen has to be closed before the next win.
    ASSERT_GE(
        SecondsUntil(
            [&] { return gc->currentLevel && gc->currentLevelID == 5 && !Active("Canvas/Win/Container"); },
            2.0),
        0.0);
    engine.RunFrames(2);
    gc->DOWin();
    EXPECT_EQ(LocalStorage::Coin(), 50);
    // Winning level 5 again leaves the last level at 6, because 5 is now below the frontier.
    EXPECT_EQ(store.GetInt(LocalStorage::LastLevelKey), 6);
}

}  // namespace

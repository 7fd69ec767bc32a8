// Level states, the stored progress and the offer cadence, on a controller made without any screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "core/LocalStorage.h"
#include "game/GameController.h"
#include "game/LevelData.h"
#include "platform/content/Resources.h"
#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/storage/SettingsStore.h"
#include "tests/support/SceneTest.h"
#include "tests/support/TempFolder.h"

namespace {

// Each test gets its own fixture, and with it its own folder of level files, so withdrawing levels
// in one test does not affect another.
class GameControllerProgressionTest : public SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        // The root must point at the temporary folder before a controller is made, because
        // creation already checks which levels exist.
        Resources::SetRoot(assets.Path().string());
        ShipLevels(1, LocalStorage::TotalLevel);
    }
    // The controller only asks whether a level's template is there, so empty files do.
    void ShipLevels(int from, int to) {
        // The call succeeds when the folder is already there, so a test can ship more levels later
        // on.
        std::filesystem::create_directories(assets.Path() / "Levels");
        for (int n = from; n <= to; ++n)
            std::ofstream(assets.Path() / "Levels" / ("Level_" + std::to_string(n) + ".json")) << "{}";
    }
    // Removes the templates from the given level up to the last, so WithdrawLevels(11) leaves 1 to
    // 10.
    void WithdrawLevels(int from) {
        for (int n = from; n <= LocalStorage::TotalLevel; ++n)
            std::filesystem::remove(assets.Path() / "Levels" / ("Level_" + std::to_string(n) + ".json"));
    }

    // A controller as content makes it: fields first, then the creation step. No frame runs, so the
    // start-up branches (which need screens and templates) stay out of these tests.
    GameController* Make(bool unlockAll = false) {
        SceneObject* o = engine.GetScene().CreateObject("GameController", nullptr);
        GameController* gc = nullptr;
        {
            // The creation step waits for this scope to end, so isUnlockAllLevel is set before it
            // is read. A value set after Make returns comes too late to change the states stored
            // at creation.
            ConstructionScope scope;
            gc = o->AddComponent<GameController>();
            gc->isUnlockAllLevel = unlockAll;
        }
        // The pointer is owned by the scene object and must not be used after that object is
        // destroyed and flushed.
        return gc;
    }
    // Takes a level number from 1 and subtracts one for the key. The default of -1 means that
    // nothing is stored, which StateOf would report as Lock.
    int StoredState(int number) { return store.GetInt("LevelStatusKey" + std::to_string(number - 1), -1); }
    void StoreState(int number, LevelState s) { store.SetInt(LevelData::KeyOf(number - 1), int(s)); }

    TempFolder assets;
};

TEST_F(GameControllerProgressionTest, FreshInstallOpensOnlyLevelOne) {
    GameController* gc = Make();
    EXPECT_EQ(GameController::Instance, gc);
    ASSERT_EQ(gc->levels.size(), 80u);
    // The 2 is the stored form of Processing, as the cached state two lines down confirms.
    EXPECT_EQ(StoredState(1), 2);  // "LevelStatusKey0"
    EXPECT_TRUE(store.HasInt("LevelStatusKey0"));
    EXPECT_EQ(gc->levels[0].State(), LevelState::Processing);
    for (int n = 2; n <= 80; ++n) {
        // Index and id both count from zero while StateOf takes the number: level 2 is levels[1]
        // with id 1.
        EXPECT_EQ(gc->levels[size_t(n - 1)].id, n - 1);
        EXPECT_EQ(gc->StateOf(n), LevelState::Lock) << "level " << n;
        EXPECT_FALSE(store.HasInt(LevelData::KeyOf(n - 1))) << "reading a state must not store it";
    }
    EXPECT_EQ(gc->currentLevelID, 1);
    EXPECT_TRUE(LocalStorage::FirstOpen());  // cleared only when the first level opens
}

TEST_F(GameControllerProgressionTest, LevelDataReadsOnceAndWritesThrough) {
    EXPECT_EQ(LevelData::KeyOf(0), "LevelStatusKey0");
    EXPECT_EQ(LevelData::KeyOf(79), "LevelStatusKey79");
    StoreState(80, LevelState::UnlockByAds);
    LevelData last(79);
    // Null marks a state not read yet. The constructor leaves the store alone and the first call
    // to State fills the field.
    EXPECT_EQ(last.state, LevelState::Null);
    EXPECT_EQ(last.State(), LevelState::UnlockByAds);
    // This write goes past the object on purpose, to show that State does not look at the store a
    // second time. Changes meant to be seen have to go through SetState.
    store.SetInt("LevelStatusKey79", int(LevelState::Pass));
    EXPECT_EQ(last.State(), LevelState::UnlockByAds) << "the cached value wins once read";
    last.SetState(LevelState::Processing);
    // Closing and opening the store again shows that SetState reached the disk, not just the
    // values held in memory.
    store.Close();
    ASSERT_TRUE(store.Open(dir.Path()));
    EXPECT_EQ(StoredState(80), int(LevelState::Processing));
}

TEST_F(GameControllerProgressionTest, ReturningPlayerKeepsStoredStates) {
    // With the first-launch flag cleared, creation takes the stored progress as it is.
    LocalStorage::SetFirstOpen(false);
    StoreState(1, LevelState::Pass);
    StoreState(2, LevelState::Processing);
    LocalStorage::SetCurrentLevelID(2);
    GameController* gc = Make();
    EXPECT_EQ(gc->StateOf(1), LevelState::Pass);
    EXPECT_EQ(gc->StateOf(2), LevelState::Processing);
    EXPECT_EQ(gc->currentLevelID, 2);
}

TEST_F(GameControllerProgressionTest, UnlockAllPassesEveryLevelEvenOnFirstLaunch) {
    // The store is empty here, so this is also a first launch, and level 1 has to end as Pass
    // instead of the usual Processing.
    GameController* gc = Make(true);
    for (int n = 1; n <= 80; ++n) EXPECT_EQ(StoredState(n), int(LevelState::Pass)) << "level " << n;
    EXPECT_EQ(gc->StateOf(1), LevelState::Pass);
}

TEST_F(GameControllerProgressionTest, CreationReopensTheRunWhenLevelsWereAdded) {
    struct Case {
        int storedCurrent;
        bool passedAll;
        int expectCurrent;
        bool expectPassedAll;
    };
    const Case cases[] = {
        {79, true, 80, false},  // below the last level with the flag: cleared, one further
        {1, true, 2, false},
        {80, true, 80, true},    // at the last level the flag stays
        {79, false, 79, false},  // no flag, nothing changes
    };
    for (const Case& c : cases) {
        store.DeleteAll();
        LocalStorage::SetFirstOpen(false);
        // The number and the flag are written before Make because creation reads both and may
        // write both back.
        LocalStorage::SetCurrentLevelID(c.storedCurrent);
        LocalStorage::SetIsPassedAllLevel(c.passedAll);
        GameController* gc = Make();
        const std::string what = std::to_string(c.storedCurrent) + (c.passedAll ? " passed-all" : "");
        EXPECT_EQ(LocalStorage::CurrentLevelID(), c.expectCurrent) << what;
        EXPECT_EQ(LocalStorage::IsPassedAllLevel(), c.expectPassedAll) << what;
        EXPECT_EQ(gc->currentLevelID, c.expectCurrent) << what;
        // Destruction is deferred, so the flush is what clears Instance. Without it the next
        // controller would not register, as only the first one does.
        Destroy(gc->sceneObject());
        engine.FlushDestroys();
        EXPECT_EQ(GameController::Instance, nullptr);
    }
}

TEST_F(GameControllerProgressionTest, NextLevelDataMovesTheFrontier) {
    struct Case {
        const char* what;
        int last;     // LastLevel before
        int current;  // the level won
        int stored;   // CurrentLevelKey before
        LevelState wonBefore;
        LevelState nextBefore;
        bool unlockAll;
        int expectID;
        int expectLast;
        int expectStored;
        LevelState expectNext;
    };
    using S = LevelState;
    // Winning 5 with 5 as the last level moves all three numbers to 6 and opens 6 if it was
    // locked; a state such as UnlockByAds is kept. Winning 3 with 10 as the last moves the current
    // level to 4 and leaves the last at 10, unless unlock-all pulls it to 4 too. Winning 9 above a
    // frontier of 5 marks 9 as passed and puts the number back to 5. Level 80 has nowhere further
    // to go.
    const Case cases[] = {
        {"the frontier", 5, 5, 5, S::Processing, S::Lock, false, 6, 6, 6, S::Processing},
        {"the frontier, next already open", 5, 5, 5, S::Processing, S::UnlockByAds, false, 6, 6, 6,
         S::UnlockByAds},
        {"above the frontier", 5, 9, 5, S::UnlockByAds, S::Lock, false, 5, 5, 5, S::Lock},
        {"a passed level below", 10, 3, 10, S::Pass, S::Pass, false, 4, 10, 4, S::Pass},
        {"below, with unlock-all", 10, 3, 10, S::Pass, S::Pass, true, 4, 4, 4, S::Pass},
        {"level 79", 79, 79, 79, S::Processing, S::Lock, false, 80, 80, 80, S::Processing},
        {"level 80", 80, 80, 80, S::Processing, S::Pass, false, 80, 80, 80, S::Pass},
    };
    for (const Case& c : cases) {
        store.DeleteAll();
        LocalStorage::SetFirstOpen(false);
        LocalStorage::SetLastLevel(c.last);
        LocalStorage::SetCurrentLevelID(c.stored);
        StoreState(c.current, c.wonBefore);
        // Level 80 has no next level, so no state is written past the last key.
        if (c.current < 80) StoreState(c.current + 1, c.nextBefore);
        GameController* gc = Make();
        gc->isUnlockAllLevel = c.unlockAll;  // after creation, so the stored states stay as the case has them
        // Creation took the number from the store, which differs from the level won in some cases,
        // such as stored 5 and won 9.
        gc->currentLevelID = c.current;
        gc->NextLevelData();
        EXPECT_EQ(StoredState(c.current), int(S::Pass)) << c.what;
        EXPECT_EQ(gc->currentLevelID, c.expectID) << c.what;
        EXPECT_EQ(LocalStorage::LastLevel(), c.expectLast) << c.what;
        EXPECT_EQ(LocalStorage::CurrentLevelID(), c.expectStored) << c.what;
        if (c.current < 80) {
            EXPECT_EQ(StoredState(c.current + 1), int(c.expectNext)) << c.what;
        }
        Destroy(gc->sceneObject());
        engine.FlushDestroys();
    }
}

TEST_F(GameControllerProgressionTest, PassingAgainKeepsPass) {
    LocalStorage::SetFirstOpen(false);
    LocalStorage::SetLastLevel(4);
    StoreState(2, LevelState::Pass);
    GameController* gc = Make();
    gc->currentLevelID = 2;
    gc->NextLevelData();
    // The first call moved the number on to 3, so it is set back to 2 to pass the same level
    // again.
    gc->currentLevelID = 2;
    gc->NextLevelData();
    EXPECT_EQ(gc->StateOf(2), LevelState::Pass);
    EXPECT_EQ(gc->StateOf(3), LevelState::Lock) << "only the frontier opens the next level";
    EXPECT_EQ(LocalStorage::LastLevel(), 4);
}

TEST_F(GameControllerProgressionTest, UnlockOfferCadence) {
    GameController* gc = Make();
    std::set<int> offered;
    // The range starts below zero to show that negative numbers get no offer, and it ends just
    // past 398, the 80th term: 3 + 5 * 79.
    for (int n = -5; n <= 400; ++n)
        if (gc->ShowUnlockItemPopup(n)) offered.insert(n);
    std::set<int> expected;
    for (int i = 1; i <= 80; ++i) expected.insert(3 + 5 * (i - 1));  // 3, 8, ..., 78, ..., 398
    EXPECT_EQ(offered, expected);
    for (int n : {1, 2, 80, 0}) EXPECT_FALSE(gc->ShowUnlockItemPopup(n)) << n;
    for (int n : {3, 8, 13, 78}) EXPECT_TRUE(gc->ShowUnlockItemPopup(n)) << n;

    // The terms are editor values.
    gc->a1 = 2;
    gc->d = 0;
    // A step of zero makes each term equal to a1, so 2 matches and 3 does not. The check has to
    // cope with this step without dividing by it.
    EXPECT_TRUE(gc->ShowUnlockItemPopup(2));
    EXPECT_FALSE(gc->ShowUnlockItemPopup(3));
    gc->a1 = 10;
    gc->d = -3;
    // A negative step counts down through 10, 7 and 4, so 4 matches. 13 would lie one step before
    // the first term and is refused.
    EXPECT_TRUE(gc->ShowUnlockItemPopup(4));
    EXPECT_FALSE(gc->ShowUnlockItemPopup(13));
}

TEST_F(GameControllerProgressionTest, OnlyTheFirstControllerRegisters) {
    GameController* first = Make();
    GameController* second = Make();
    EXPECT_EQ(GameController::Instance, first);
    // Destroying the controller that never registered must leave Instance on the first one, so the
    // clean-up may clear it only for its own object.
    Destroy(second->sceneObject());
    engine.FlushDestroys();
    EXPECT_EQ(GameController::Instance, first);
}

}  // namespace

namespace {

// Only levels 1 to 10 are made: the run stops at level 10 and stores nothing for level 11, and goes
// on there once it ships.
TEST_F(GameControllerProgressionTest, TheRunStopsAtTheLastLevelMadeAndGoesOnWhenTheNextShips) {
    WithdrawLevels(11);
    LocalStorage::SetFirstOpen(false);
    LocalStorage::SetLastLevel(10);
    LocalStorage::SetCurrentLevelID(10);
    StoreState(10, LevelState::Processing);
    GameController* gc = Make();
    EXPECT_TRUE(gc->LevelExists(10));
    EXPECT_FALSE(gc->LevelExists(11));
    EXPECT_EQ(gc->LastExistingLevel(), 10);
    // Creation already set this number; stating it again makes plain which level the next call
    // passes.
    gc->currentLevelID = 10;
    gc->NextLevelData();
    EXPECT_EQ(StoredState(10), int(LevelState::Pass));
    EXPECT_EQ(StoredState(11), -1);  // no unlock stored for a level that is not there
    EXPECT_EQ(LocalStorage::LastLevel(), 10);
    EXPECT_EQ(LocalStorage::CurrentLevelID(), 10);
    // With no level 11 the number stays at 10 even though 10 is now Pass. That pair is what the
    // next creation recognises as a run waiting for more levels.
    EXPECT_EQ(gc->currentLevelID, 10);
    Destroy(gc->sceneObject());
    engine.FlushDestroys();

    // Level 11 ships: the next start opens it and makes it the current level.
    ShipLevels(11, 11);
    // Creation finds level 10 passed and level 11 present, so it does what the win could not do
    // earlier: it opens 11 and moves the stored and current numbers there.
    gc = Make();
    EXPECT_EQ(StoredState(11), int(LevelState::Processing));
    EXPECT_EQ(LocalStorage::LastLevel(), 11);
    EXPECT_EQ(LocalStorage::CurrentLevelID(), 11);
    EXPECT_EQ(gc->currentLevelID, 11);
}

TEST_F(GameControllerProgressionTest, ACurrentLevelThatIsNotMadeFallsBackToTheLastOneBelowIt) {
    WithdrawLevels(11);
    struct Case {
        int stored;
        int expect;
    };
    // A stored 15 falls to 10, the highest level made below it; 10 and 4 exist and stay.
    for (const Case& c : {Case{15, 10}, Case{10, 10}, Case{4, 4}}) {
        store.DeleteAll();
        LocalStorage::SetFirstOpen(false);
        LocalStorage::SetCurrentLevelID(c.stored);
        GameController* gc = Make();
        // The corrected number is also written back to the store, so it does not differ from the
        // one the controller holds.
        EXPECT_EQ(LocalStorage::CurrentLevelID(), c.expect) << c.stored;
        EXPECT_EQ(gc->currentLevelID, c.expect) << c.stored;
        Destroy(gc->sceneObject());
        engine.FlushDestroys();
    }
}

}  // namespace

// Stars for the fewest drags: what a win earns, that the best is kept through worse replays, that a
// skip earns none, and that a fresh install holds none.
#include "game/LevelStars.h"

#include <gtest/gtest.h>

#include "tests/support/BoardScene.h"

namespace {

TEST(LevelStarsRuleTest, ThreeInTheFewestTwoInTwiceThatElseOne) {
    const struct {
        int drags, fewest, stars;
    } cases[] = {{2, 2, 3}, {1, 2, 3}, {3, 2, 2}, {4, 2, 2}, {5, 2, 1}, {14, 7, 2}, {15, 7, 1}, {3, 0, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(LevelStars::For(c.drags, c.fewest), c.stars) << c.drags << " of " << c.fewest;
}

class LevelStarsTest : public BoardScene {
  protected:
    void Place(const char* item, const char* slot) { Drag(ButtonOf(Item(item)), SlotAt(Slot(slot))); }
    void Move(const char* from, const char* to) { Drag(SlotAt(Slot(from)), SlotAt(Slot(to))); }
    void Settle() {
        SecondsUntil([&] { return !Board()->isBlocked; }, 2.0);
    }
    int StarsOfThisWin() const {
        const GameController::StoredWinRecord* won = gc->StoredWin(2);
        return won ? won->stars : -1;
    }
};

TEST_F(LevelStarsTest, TheBestIsKeptThroughAWorseReplayAndASkipEarnsNone) {
    for (int n = 1; n <= LocalStorage::TotalLevel; ++n) EXPECT_EQ(LevelStars::Best(n), 0) << "fresh: " << n;

    ASSERT_TRUE(LoadLevel(2));
    EXPECT_EQ(Board()->fewestDrags, 2);
    Place("Bone", "Dog");
    Settle();
    Place("Yarn", "Cat");
    ASSERT_TRUE(Board()->winGame());
    EXPECT_EQ(Board()->dragsMade, 2);
    EXPECT_EQ(StarsOfThisWin(), 3);
    EXPECT_EQ(LevelStars::Best(2), 3);

    // Replayed in three drags: two stars this time, the best stays.
    ASSERT_TRUE(LoadLevel(2));
    Place("Bone", "Cat");
    Settle();
    Place("Yarn", "Dog");
    Settle();
    Move("Cat", "Dog");  // the exchange puts both right
    Settle();
    ASSERT_TRUE(Board()->winGame());
    EXPECT_EQ(StarsOfThisWin(), 2);
    EXPECT_EQ(LevelStars::Best(2), 3);

    // A skip passes the level without a board win: no stars, the best untouched.
    ASSERT_TRUE(LoadLevel(2));
    gc->DOWin();
    EXPECT_EQ(StarsOfThisWin(), 0);
    EXPECT_EQ(LevelStars::Best(2), 3);
    EXPECT_EQ(store.GetInt("LevelStatusKey1"), int(LevelState::Pass)) << "the level's own state as before";
}

}  // namespace

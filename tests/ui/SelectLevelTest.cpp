// The level list: its entries and recycled rows, the jump to the current level's row at opening, the
// cells' pictures by level state, and what a tap on a cell starts.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/LevelStars.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/support/MenuTestScene.h"
#include "tests/support/RewardedVideoRig.h"
#include "ui/CellUI.h"
#include "ui/Data.h"
#include "ui/RowCellView.h"
#include "ui/StarRow.h"

namespace {

using SelectLevelTest = MenuTest;

constexpr float kRow = 275.0f, kSpacing = 20.0f, kPadding = 30.0f;

// The top of row i from the top of the list, from the layout the content sets.
float RowTop(int i) {
    // Each earlier row adds its height and one gap below the top padding: row 0 starts at 30, row
    // 13 at 30 + 13 * 295 = 3865.
    return kPadding + float(i) * (kRow + kSpacing);
}

// Null when the row has no live view, and also when the view there is not a row, as with the
// footer at index 27.
RowCellView* RowView(ListView* list, int row) {
    return dynamic_cast<RowCellView*>(list->GetCellViewAtDataIndex(row));
}

// Three levels to a row, counted from 0: level 6 gives row 5 / 3 = 1 and cell 5 % 3 = 2. Null when
// that row is out of view. Views are recycled, so fetch the cell again after scrolling or
// reopening instead of keeping the pointer.
CellUI* CellOf(ListView* list, int level) {
    RowCellView* row = RowView(list, (level - 1) / 3);
    return row ? row->listCell[size_t((level - 1) % 3)].Get() : nullptr;
}

TEST_F(SelectLevelTest, TwentySevenRowsAndThePromotionCellTheLastRowHidingItsThirdCell) {
    Build(80, true);
    ASSERT_TRUE(select->showing) << "every level passed: the game opens on the list";
    // 80 levels in threes make 26 full rows and one with only 79 and 80; the footer is the 28th
    // entry.
    ASSERT_EQ(select->data.size(), 28u);
    for (int i = 0; i < 27; ++i) {
        auto* row = dynamic_cast<RowData*>(select->data[size_t(i)].get());
        ASSERT_TRUE(row) << i;
        EXPECT_EQ(row->idRow, i + 1);
    }
    EXPECT_TRUE(dynamic_cast<FooterData*>(select->data[27].get()));
    EXPECT_EQ(list->NumberOfCells(), 28);
    EXPECT_EQ(list->CellSize(27), 275.0f) << "the footer is as high as a row";

    RowCellView* last = RowView(list, 26);
    ASSERT_TRUE(last);
    // The name counts levels from 0, third cell included: 3 * 26 = 78 up to 80, while the cells
    // themselves would be levels 79 to 81.
    EXPECT_EQ(last->sceneObject()->name, "Cell 78 to 80");
    EXPECT_EQ(last->listCell[0]->ID, 79);
    EXPECT_EQ(last->listCell[1]->ID, 80);
    EXPECT_TRUE(last->listCell[1]->container->ActiveInHierarchy());
    EXPECT_FALSE(last->listCell[2]->container->ActiveSelf()) << "there is no level 81";

    // Through the whole list and back: each recycled row shows its own three levels.
    for (float s = list->ScrollSize(); s >= 0.0f; s -= 137.0f) {
        // A step of 137 is less than half the 295 from one row to the next, so no row is jumped
        // over and each is seen at several positions while views are handed from row to row.
        list->SetScrollPosition(s);
        for (ListViewCell* v : list->ActiveCellViews()) {
            const int i = v->DataIndex();
            if (i == 27) {
                EXPECT_EQ(v->sceneObject()->name, "[Cross Ads]");
                EXPECT_FALSE(dynamic_cast<RowCellView*>(v));
                continue;
            }
            auto* row = dynamic_cast<RowCellView*>(v);
            ASSERT_TRUE(row) << i;
            // StartingIndex is the data index from 0, unlike idRow, which counts from 1.
            EXPECT_EQ(row->StartingIndex(), i);
            for (int k = 0; k < 3; ++k) {
                const int level = 3 * i + k + 1;
                if (level <= 80) {
                    EXPECT_EQ(row->listCell[size_t(k)]->ID, level);
                }
                // Checked for each cell in both directions: a view that served the last row, with
                // its third cell hidden, must show that cell again when it is reused for a full
                // row.
                EXPECT_EQ(row->listCell[size_t(k)]->container->ActiveSelf(), level <= 80) << level;
            }
        }
    }
    // The loop ended near the top, so go back down for the footer.
    list->SetScrollPosition(list->ScrollSize());
    ASSERT_TRUE(list->GetCellViewAtDataIndex(27));
    EXPECT_EQ(list->GetCellViewAtDataIndex(27)->sceneObject()->name, "[Cross Ads]");
    EXPECT_LE(list->CreatedViewCount(), 12) << "rows are recycled";
}

TEST_F(SelectLevelTest, OpeningJumpsToTheCurrentLevelsRow) {
    Build(5);
    const float view = list->ViewportHeight();
    const float range = list->ScrollSize();
    ASSERT_GT(view, 0.0f);
    struct Case {
        int current;
        int row;
        bool atBottom;  // the row's bottom (with half the spacing) at the view's bottom; else centred
    };
    // Level 72 sits in row 71 / 3 = 23 and is centred there. Level 73 sits in row 24, yet the jump
    // goes to the last row, 26, and rests it at the bottom, just as for level 80.
    const Case cases[] = {{73, 26, true}, {80, 26, true}, {72, 23, false}, {40, 13, false}, {2, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.current);
        // Closing and scrolling back to the top makes the position below the work of this opening,
        // not a leftover of the case before.
        select->OnClose();
        list->SetScrollPosition(0.0f);
        gc->currentLevelID = c.current;
        select->OnOpen();
        // For row 26 the top is 30 + 26 * 295 = 7700, so its bottom with half a gap is 7985, less
        // the view's height. For row 13 the middle is 3865 + 137.5 = 4002.5, less half the view's
        // height.
        const float expected = c.atBottom ? RowTop(c.row) + kRow + kSpacing * 0.5f - view
                                          : RowTop(c.row) + kRow * 0.5f - view * 0.5f;
        // The clamp matters at the ends: row 0 has its middle at 167.5, so in a view taller than
        // 335 centring would ask for a position below 0.
        EXPECT_NEAR(list->ScrollPosition(), std::clamp(expected, 0.0f, range), 0.01f);
        ASSERT_TRUE(RowView(list, c.row)) << "the row is in sight";
        EXPECT_EQ(list->Velocity(), 0.0f) << "the jump does not scroll";
    }
    // The offset is a share of the view's height: 1 rests the row at the bottom, 0.5 puts it in
    // the middle.
    EXPECT_EQ(select->JumpTargetFor(73).row, 26);
    EXPECT_EQ(select->JumpTargetFor(73).offset, 1.0f);
    EXPECT_EQ(select->JumpTargetFor(72).row, 23);
    EXPECT_EQ(select->JumpTargetFor(72).offset, 0.5f);
}

TEST_F(SelectLevelTest, CellsShowTheStateOfTheirLevel) {
    Build(3);
    SetState(4, LevelState::UnlockByAds);
    // The array counts from 0, so entry 3 is level 4, the one just changed. Unless its held state
    // is dropped, the list could go on showing the old one.
    gc->levels[3].state = LevelState::Null;  // read again from the store
    select->OnOpen();
    struct Case {
        int level;
        const char* background;  // spritePass, spritePlaying, spriteLock
        bool done, playing, watchAds;
    };
    // Level 4, unlocked by a video, looks the same as level 3, the current one; only a locked
    // level carries the video icon.
    const Case cases[] = {{1, "pass", true, false, false},
                          {2, "pass", true, false, false},
                          {3, "playing", false, true, false},
                          {4, "playing", false, true, false},
                          {5, "lock", false, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        CellUI* cell = CellOf(list, c.level);
        ASSERT_TRUE(cell);
        const std::string bg = c.background;
        const auto& want = bg == "pass"      ? cell->spritePass
                           : bg == "playing" ? cell->spritePlaying
                                             : cell->spriteLock;
        EXPECT_EQ(cell->bgImage->sprite, want);
        EXPECT_EQ(cell->ico_Done->ActiveSelf(), c.done);
        EXPECT_EQ(cell->ico_Playing->ActiveSelf(), c.playing);
        EXPECT_EQ(cell->ico_WatchAds->ActiveSelf(), c.watchAds);
        EXPECT_EQ(cell->textLevelID->text, std::to_string(c.level));
    }
}

// A passed level's cell shows the best stars kept for it; a level never won on the board (a fresh
// install, a skip), one in play or one locked shows none.
TEST_F(SelectLevelTest, CellsShowTheBestStarsOfAPassedLevel) {
    Build(5);
    LevelStars::Keep(1, 3);
    LevelStars::Keep(1, 1);  // a worse replay keeps the best
    LevelStars::Keep(2, 2);
    LevelStars::Keep(5, 3);  // stored, but the level is not passed
    select->OnOpen();
    // Levels 3 and 4 are passed but have no stars kept, 5 has three kept but is still in play, and
    // 6 is locked.
    const struct {
        int level, stars;
        bool shown;
    } cases[] = {{1, 3, true}, {2, 2, true}, {3, 0, false}, {4, 0, false}, {5, 0, false}, {6, 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        CellUI* cell = CellOf(list, c.level);
        ASSERT_TRUE(cell && cell->starRow);
        EXPECT_EQ(cell->starRow->sceneObject()->ActiveSelf(), c.shown);
        EXPECT_EQ(cell->starRow->Shown(), c.stars);
        // Stars light from the left: with 2 kept, indices 0 and 1 are on. Hidden rows are checked
        // too, so they must not hold lit stars from an earlier use.
        for (size_t i = 0; i < cell->starRow->stars.size(); ++i)
            EXPECT_EQ(cell->starRow->stars[i]->sprite,
                      int(i) < c.stars ? cell->starRow->spriteOn : cell->starRow->spriteOff);
    }
}

TEST_F(SelectLevelTest, ALockedCellAfterItsVideoStoresUnlockByAdsAndStartsTheLevel) {
    Build(3);
    select->OnOpen();
    ASSERT_EQ(gc->StateOf(6), LevelState::Lock);

    // The video closed early: the level stays locked and nothing starts.
    RewardedVideoRig ads(engine);
    ASSERT_TRUE(ads.Ready());
    LogCapture log;
    Tap(CellOf(list, 6)->button->sceneObject());
    ASSERT_TRUE(ads.Watch(false));
    engine.Advance(1.0);
    EXPECT_EQ(log.Count("Level_6.state = Lock"), 1);
    EXPECT_EQ(log.Count("Show Rewarded Ad"), 1);
    // The key counts levels from 0, so level 6 is stored under 5. 1 stands for Lock and 4 for
    // UnlockByAds; a missing key reads as 1 here and passes as locked.
    EXPECT_EQ(store.GetInt("LevelStatusKey5", 1), 1) << "still locked";
    EXPECT_TRUE(select->showing);
    EXPECT_EQ(LoadedLevel(), "");

    Tap(CellOf(list, 6)->button->sceneObject());
    ASSERT_TRUE(ads.Watch(true));
    // Short enough that the list is still up, so the cell can be read before the screen changes.
    engine.Advance(0.15);
    EXPECT_EQ(store.GetInt("LevelStatusKey5"), 4) << "stored at once when the video has paid";
    EXPECT_TRUE(CellOf(list, 6)->ico_Playing->ActiveSelf()) << "the cell shows it open under the fade";
    EXPECT_GE(SecondsUntil([&] { return !select->showing; }, 1.0), 0.0);
    engine.Advance(0.1);
    EXPECT_EQ(LoadedLevel(), "Level_6");
    EXPECT_EQ(gc->currentLevelID, 6);
    EXPECT_FALSE(Active("Canvas/SelectLevel/Container"));
    EXPECT_TRUE(Active("Canvas/GamePlay/Container"));

    select->OnOpen();  // back on the list later: the cell stays open
    CellUI* cell = CellOf(list, 6);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->bgImage->sprite, cell->spritePlaying);
    EXPECT_TRUE(cell->ico_Playing->ActiveSelf());
    EXPECT_FALSE(cell->ico_WatchAds->ActiveSelf());
}

TEST_F(SelectLevelTest, PlayableCellsStartTheirLevelAndEveryTapChecksTheUnlockOffer) {
    struct Case {
        int level;
        const char* log;
        bool offer;  // 3, 8, 13, ...: the item-unlock popup follows
    };
    // Level 3 is already passed and still brings the offer, while level 2, also passed, does not:
    // the level's number decides, not its state.
    for (const Case c : {Case{2, "Level_2.state = Pass", false}, Case{8, "Level_8.state = Processing", true},
                         Case{3, "Level_3.state = Pass", true}}) {
        SCOPED_TRACE(c.level);
        // The store outlives the scene, so it is emptied before each Build; otherwise level states
        // saved by one case would carry into the next.
        store.DeleteAll();
        Build(8);
        select->OnOpen();
        LogCapture log;
        Tap(CellOf(list, c.level)->button->sceneObject());
        engine.Advance(1.0);
        EXPECT_EQ(log.Count(c.log), 1);
        EXPECT_EQ(log.Count("Show Rewarded Ad"), 0);
        EXPECT_EQ(LoadedLevel(), "Level_" + std::to_string(c.level));
        engine.Advance(0.5);  // the offer waits for the screen change to end
        EXPECT_EQ(log.Count("ShopUnlockPopup.OnOpen"), c.offer ? 1 : 0);
        engine.GetScene().Clear();
    }
}

TEST_F(SelectLevelTest, OpensWithoutBecomingTheCurrentScreenAndBackReturnsToTheMenu) {
    Build(5);
    ASSERT_EQ(ui->currentUI.Get(), menu);
    // Closed by hand, so that an active menu container at the end can only come from OnClickBack.
    menu->OnClose();
    select->OnOpen();
    EXPECT_EQ(ui->currentUI.Get(), menu) << "the list leaves the current screen as it was";
    EXPECT_FALSE(Active("Canvas/Coins")) << "no coin counter on the list";
    select->OnClickBack();
    engine.Advance(0.5);
    EXPECT_FALSE(select->showing);
    EXPECT_TRUE(Active("Canvas/MainMenu/Container"));
    EXPECT_TRUE(Active("Canvas/Coins"));
}

}  // namespace

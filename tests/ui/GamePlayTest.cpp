// The gameplay screen and the tap-to-play overlay over real levels: button faces and stock, skips,
// the item bar, captions, taps after a win, free coins and the overlay's room badge.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "core/SoundController.h"
#include "game/HandUI.h"
#include "meta/RoomCellView.h"
#include "meta/RoomPopup.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/CrossAdsManager.h"
#include "services/CrossPromoView.h"
#include "tests/support/BoardScene.h"
#include "tests/support/RewardedVideoRig.h"

namespace {


class GamePlayTest : public BoardScene {
  protected:
    // A null reference counts as hidden, so a check that something is hidden also passes when the
    // field was never bound.
    bool Shown(const Ref<SceneObject>& o) const { return o && o->ActiveSelf(); }
    // The fade image's object is active just while a screen change runs, which makes it the signal
    // that FinishFade waits on.
    bool Fading() const { return ui->fadeScreenImage->sceneObject()->ActiveSelf(); }
    // Runs past a screen change (0.45 s to opaque, the switch, 0.45 s back).
    void FinishFade() {
        SecondsUntil([&] { return !Fading(); });
    }
    // Looks only at one-shots that are still playing, so ask right after the action, before the
    // clip can end.
    bool Played(const std::string& name) {
        for (const auto& clip : SoundController::Instance->audioSource->PlayingOneShots())
            if (clip->name == name) return true;
        return false;
    }
};

}  // namespace

TEST_F(GamePlayTest, HintButtonShowsFromLevelTwoOnAndTheOtherButtonsAlways) {
    for (int level : {1, 2, 3}) {
        LoadLevel(level);
        EXPECT_EQ(Shown(gamePlay->btnHint), level > 1) << level;
        EXPECT_TRUE(Shown(gamePlay->btnBack) && Shown(gamePlay->btnSkip)) << level;
        EXPECT_TRUE(Shown(gamePlay->bottomBtns)) << level;
        EXPECT_TRUE(gamePlay->textLevel->sceneObject()->ActiveSelf());
        EXPECT_EQ(gamePlay->textLevel->text, "Level " + std::to_string(level));
        EXPECT_EQ(ui->currentUI.Get(), gamePlay);
        // This binds only for levels 2 and 3. On level 1 the second half is false, so the hand may
        // be shown or hidden there.
        EXPECT_FALSE(gamePlay->tutorialHand->sceneObject()->ActiveSelf() && level > 1);
    }
    EXPECT_FALSE(Find("Canvas/Coins")->ActiveSelf());  // the screen hides the coin counter
    // No shop in this scene, so no item to offer: the offer hides.
    EXPECT_FALSE(Find("Canvas/GamePlay/Container/RandomItem")->ActiveSelf());
}

TEST_F(GamePlayTest, StockBadgesAndVideoMarks) {
    struct Case {
        // Each kind of stock is tried both at zero and above it: with stock the number badge
        // shows, without it the video mark does, never both. The two kinds change independently,
        // and 12 checks a number of two digits.
        int hints, skips;
    } cases[] = {{3, 1}, {1, 0}, {0, 12}};
    for (const Case& c : cases) {
        // Stock is written before the level loads and the badges are read straight after, so
        // loading a level has to refresh them.
        LocalStorage::SetHint(c.hints);
        LocalStorage::SetSkip(c.skips);
        LoadLevel(2);
        EXPECT_EQ(Shown(gamePlay->hintNumber), c.hints > 0) << c.hints;
        EXPECT_EQ(Shown(gamePlay->hintVideo), c.hints == 0) << c.hints;
        EXPECT_EQ(Shown(gamePlay->skipNumber), c.skips > 0) << c.skips;
        EXPECT_EQ(Shown(gamePlay->skipVideo), c.skips == 0) << c.skips;
        if (c.hints > 0) {
            EXPECT_EQ(gamePlay->hintNumberText->text, std::to_string(c.hints));
        }
        if (c.skips > 0) {
            EXPECT_EQ(gamePlay->skipNumberText->text, std::to_string(c.skips));
        }
    }
}

TEST_F(GamePlayTest, HintButtonSpendsTheStockAndThenPlaysAVideo) {
    LocalStorage::SetHint(3);
    Level* board = LoadLevel(2);
    gamePlay->OnClickHint();
    EXPECT_TRUE(Played("hintButton"));
    EXPECT_EQ(LocalStorage::Hint(), 2);
    EXPECT_EQ(gamePlay->hintNumberText->text, "2");
    EXPECT_TRUE(board->isShowingHint);

    LocalStorage::SetHint(0);
    // The reload makes a new Level, so the pointer is taken again; the hint shown on the earlier
    // board must not count for this part.
    board = LoadLevel(2);
    ASSERT_TRUE(Shown(gamePlay->hintVideo));
    RewardedVideoRig ads(engine);
    ASSERT_TRUE(ads.Ready());
    gamePlay->OnClickHint();
    ASSERT_TRUE(ads.Watch(false));  // closed early: nothing happens
    EXPECT_FALSE(board->isShowingHint);
    gamePlay->OnClickHint();
    // The click only starts the video. The hint appears after a full watch, and closing the video
    // early, as above, gives nothing.
    EXPECT_FALSE(board->isShowingHint) << "nothing before the video was watched";
    ASSERT_TRUE(ads.Watch(true));
    EXPECT_TRUE(board->isShowingHint);
    // A hint earned by video is shown directly and leaves the stock at 0, so the button keeps its
    // video mark for the next one.
    EXPECT_EQ(LocalStorage::Hint(), 0);
    EXPECT_TRUE(Shown(gamePlay->hintVideo));
}

TEST_F(GamePlayTest, AStockedSkipPaysFiftyCoinsASkipByVideoNone) {
    struct Case {
        int skips, coinsAfter, skipsAfter;
    } cases[] = {{2, 50, 1}, {0, 0, 0}};
    RewardedVideoRig ads(engine);
    for (const Case& c : cases) {
        LocalStorage::SetSkip(c.skips);
        LocalStorage::SetCoin(0);
        LocalStorage::SetLastLevel(2);  // level 2 is the frontier
        // The list counts from 0, so level 2 is entry 1. Its state is put back for each case
        // because the case before leaves the level passed.
        gc->levels[1].SetState(LevelState::Processing);
        LoadLevel(2);
        ASSERT_TRUE(ads.Ready());
        gamePlay->OnClickSkip();
        // Only the case without stock has a video to watch; a stocked skip takes effect on the
        // click alone.
        if (c.skips == 0) {
            ASSERT_TRUE(ads.Watch(true, false));
        }
        // Coins, stock and the passed state are checked before FinishFade: the skip is booked
        // without waiting for the screen change, and only the next level's loading is checked
        // after it.
        EXPECT_EQ(LocalStorage::Coin(), c.coinsAfter) << c.skips;
        EXPECT_EQ(LocalStorage::Skip(), c.skipsAfter) << c.skips;
        EXPECT_EQ(gc->StateOf(2), LevelState::Pass);
        FinishFade();
        EXPECT_EQ(gc->currentLevelID, 3);
        EXPECT_EQ(gc->currentLevelPrefab->name, "Level_3");
    }
}

TEST_F(GamePlayTest, TheBarHasOneButtonPerItemAndOneMoreLockedButtonForASpecialSlot) {
    struct Case {
        int level;
        size_t buttons;
        bool lastLocked;
    } cases[] = {{3, 3, false}, {8, 5, true}, {8, 5, true}};
    for (const Case& c : cases) {
        Level* board = LoadLevel(c.level);
        const auto buttons = BarButtons();
        ASSERT_EQ(buttons.size(), c.buttons) << c.level;  // a reload replaces the old buttons
        for (size_t i = 0; i < buttons.size(); ++i) {
            ItemInGame* item = buttons[i]->item.Get();
            ASSERT_TRUE(item);
            // Item and button must point at each other, since later code goes from either one to
            // the other.
            EXPECT_EQ(item->itemInGameUI.Get(), buttons[i]);
            // Only the last button may be the special one. With 5 buttons on level 8 that is index
            // 4, and indices 0 to 3 must be unlocked.
            const bool special = c.lastLocked && i + 1 == buttons.size();
            EXPECT_EQ(item->isUnlocked, !special) << c.level << " " << i;
            EXPECT_EQ(item->isSpecialItem, special);
            // Buttons follow the order of the level's own list; the extra one for the special slot
            // lies past its end and is checked separately below.
            if (i < board->itemsShowInUI.size()) {
                EXPECT_EQ(item, board->itemsShowInUI[i].Get());
            }
        }
        if (c.lastLocked) {
            EXPECT_EQ(buttons.back()->item.Get(), board->specialSlot->targetItem.Get());
        }
        // The buttons sit side by side in the bar.
        for (size_t i = 1; i < buttons.size(); ++i)
            EXPECT_GT(ButtonOf(buttons[i]->item.Get()).x, ButtonOf(buttons[i - 1]->item.Get()).x);
    }
}

TEST_F(GamePlayTest, AMissingCaptionIsLoggedAndKeepsTheCaptionThatWasShown) {
    struct Case {
        int level;
        // The order of the cases matters, because a missing caption keeps the one before it:
        // levels 3 and 5 must still show "Feed the pets" from level 2, until level 1 brings its
        // own.
        const char* caption;  // none: missing
    } cases[] = {{2, "Feed the pets"}, {3, nullptr}, {5, nullptr}, {1, "Dress the snowman"}};
    std::string shown = gamePlay->textLevelCaption->text;
    for (const Case& c : cases) {
        // A new capture for each case, so an error logged for an earlier level cannot satisfy the
        // check for this one.
        LogCapture log;
        LoadLevel(c.level);
        const std::string error = "MyDebug: Level " + std::to_string(c.level) + " Missing LevelCaption ";
        EXPECT_EQ(log.Contains(error, LogLevel::Error), c.caption == nullptr) << c.level;
        if (c.caption) shown = c.caption;
        EXPECT_EQ(gamePlay->textLevelCaption->text, shown) << c.level;
    }
}

TEST_F(GamePlayTest, ALevelWithoutItemsLogsAndLeavesTheBarEmpty) {
    // Level 3 puts three buttons in the bar first, so the empty bar at the end shows that old
    // buttons were removed and not just that none were added.
    LoadLevel(3);
    const char* empty = R"({ "name": "Empty", "components": [ { "type": "Level" } ] })";
    LogCapture log;
    LoadBoard(empty, 7);
    EXPECT_TRUE(log.Contains("ERROR HERE: LV7", LogLevel::Error));
    EXPECT_TRUE(BarButtons().empty());
}

TEST_F(GamePlayTest, AfterAWinOnlyTheShopButtonAnswers) {
    // Every kind of stock is above zero, so a button that still answered after the win would have
    // something to spend and the checks below would see it.
    LocalStorage::SetHint(2);
    LocalStorage::SetSkip(2);
    LocalStorage::SetPowerUp(1);
    Level* board = LoadLevel(2);
    gc->DOWin();
    ASSERT_TRUE(board->isWin);
    ASSERT_TRUE(gamePlay->BlockClick());
    const int coins = LocalStorage::Coin();
    gamePlay->OnClickBack();
    gamePlay->OnClickReplay();
    gamePlay->OnClickHint();
    gamePlay->OnClickSkip();
    gamePlay->OnClickCoin();
    gamePlay->OnClickPowerUp();
    // Back, replay and skip all lead to a screen change, so no fade means that none of them
    // started one.
    EXPECT_FALSE(Fading());
    EXPECT_EQ(LocalStorage::Hint(), 2);
    EXPECT_EQ(LocalStorage::Skip(), 2);
    EXPECT_EQ(LocalStorage::PowerUp(), 1);
    EXPECT_EQ(LocalStorage::Coin(), coins);
    EXPECT_FALSE(board->isShowingHint);
    EXPECT_FALSE(Shown(gamePlay->addCoinPopup));
    EXPECT_EQ(gc->currentLevel.Get(), board);
    gamePlay->OnClickShopBtn();
    // The shop in this scene is a probe that counts how often it was opened; exactly one opening
    // comes from the click above.
    EXPECT_EQ(dynamic_cast<ShopProbe*>(ui->shopPopup.Get())->opens, 1);
}

TEST_F(GamePlayTest, BackClosesTheLevelUnderTheFadeAndOpensTheLevelSelect) {
    LoadLevel(2);
    gamePlay->OnClickBack();
    EXPECT_TRUE(Fading());
    EXPECT_TRUE(gc->currentLevelPrefab);  // not before the screen is covered
    FinishFade();
    EXPECT_FALSE(gc->currentLevelPrefab);
    EXPECT_FALSE(gamePlay->container->ActiveSelf());
    EXPECT_EQ(selectLevel->opens, 1);
}

TEST_F(GamePlayTest, ReplayLoadsAFreshInstanceOfTheSameLevel) {
    Level* board = LoadLevel(3);
    // Something is placed first, so that replay has a change to undo; on an untouched board the
    // empty slot below would prove nothing.
    Drag(ButtonOf(Item("SunHat")), SlotAt(Slot("Girl")));
    gamePlay->OnClickReplay();
    FinishFade();
    // The board is fetched again after the fade. From here on the old pointer serves only for
    // comparison and must not be followed.
    Level* fresh = Board();
    ASSERT_TRUE(fresh);
    EXPECT_NE(fresh, board);
    EXPECT_EQ(gc->currentLevelID, 3);
    EXPECT_TRUE(Slot("Girl")->isEmpty());
    EXPECT_EQ(BarButtons().size(), 3u);
    EXPECT_TRUE(gamePlay->container->ActiveSelf());
}

TEST_F(GamePlayTest, FreeCoinsScaleInThenFlyFiftyCoinsAndClose) {
    LocalStorage::SetCoin(10);
    LoadLevel(2);
    SceneObject* counter = Find("Canvas/Coins");
    SceneObject* content = gamePlay->addCoinContainer.Get();
    RewardedVideoRig ads(engine);
    ASSERT_TRUE(ads.Ready());
    gamePlay->OnClickCoin();
    ASSERT_TRUE(ads.Watch(true, false));
    EXPECT_TRUE(Shown(gamePlay->addCoinPopup));
    // The level screen hides the coin counter, so the popup has to bring it back for the coins to
    // fly to, and hide it again on closing.
    EXPECT_TRUE(counter->ActiveSelf());
    EXPECT_LT(content->transform.localScale.x, 0.1f);
    // Watching the video does not pay yet. The 50 coins are stored when the popup has finished
    // growing, about 0.5 s later, which takes the 10 to 60.
    EXPECT_EQ(LocalStorage::Coin(), 10);
    const double grown = SecondsUntil([&] { return LocalStorage::Coin() == 60; });
    EXPECT_NEAR(grown, 0.5, 2 * kFrame);
    EXPECT_FLOAT_EQ(content->transform.localScale.x, 1.0f);
    // The fly-in completes (0.5 s after its coins arrive), then 0.25 s more.
    EXPECT_NEAR(SecondsUntil([&] { return !Shown(gamePlay->addCoinPopup); }), 0.75, 2 * kFrame);
    EXPECT_FALSE(counter->ActiveSelf());
}

TEST_F(GamePlayTest, RoomBadgeShowsFromTwoHundredFiftyCoinsUnlessEveryRoomIsOpen) {
    LoadLevel(2);
    RoomPopup* rooms = Find("Canvas/Rooms")->GetComponent<RoomPopup>();
    // One room item, locked or unlocked per case.
    SceneObject* cell = Make(
        R"({ "name": "Sofa", "components": [ { "type": "RoomCellView", "fields": { "CellID": 99 } } ] })");
    // Replaces the popup's own rooms, so that whether every room is open depends on the single id
    // 99.
    rooms->roomsCellView = {Ref<RoomCellView>(cell->GetComponent<RoomCellView>())};
    struct Case {
        int coins;
        bool allUnlocked, badge;
    } cases[] = {
        {249, false, false}, {250, false, true}, {5000, false, true}, {250, true, false}, {0, true, false}};
    for (const Case& c : cases) {
        LocalStorage::SetCoin(c.coins);
        rooms->ListRoomUnlocks = c.allUnlocked ? std::vector<int>{99} : std::vector<int>{};
        // The badge is worked out on opening, so coins and unlocks have to be in place before this
        // call.
        tapToPlay->OnOpen();
        EXPECT_EQ(tapToPlay->btnNotification->ActiveSelf(), c.badge) << c.coins << " " << c.allUnlocked;
    }
}

TEST_F(GamePlayTest, TapToPlayFadesOutThenOpensTheGameplayScreen) {
    LoadLevel(4);
    TALVORN::CrossAdsManager::Instance();
    engine.RunFrames(1);  // the promotion view is made before the first frame
    // The level screen is closed first, so finding it open at the end proves that the overlay
    // opened it.
    gamePlay->OnClose();
    tapToPlay->OnOpen();
    CanvasGroup* group = tapToPlay->_container.Get();
    EXPECT_TRUE(tapToPlay->sceneObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    SceneObject* promotion = Find("Canvas/TapToPlay/Content/CrossAds");
    ASSERT_TRUE(promotion);
    EXPECT_EQ(promotion->transform.localScale, glm::vec3(0.8f));
    SceneObject* view = TALVORN::CrossAdsManager::Instance()->crossPromoView->sceneObject();
    // There is one promotion view, owned by the manager, and the overlay takes it under its own
    // node while open, so its scale and place come from that node.
    EXPECT_EQ(view->transform.Parent(), &promotion->transform);
    EXPECT_TRUE(view->ActiveSelf());
    EXPECT_FALSE(Find("Canvas/TapToPlay/Content/RandomItem")->ActiveSelf());

    tapToPlay->OnClickClose();
    tapToPlay->OnClickClose();  // a second tap changes nothing
    // Halfway through the fade the alpha lies strictly between 0 and 1 and the level screen is
    // still closed: it opens only once the overlay is gone.
    engine.Advance(0.25);
    EXPECT_GT(group->alpha, 0.0f);
    EXPECT_LT(group->alpha, 1.0f);
    EXPECT_FALSE(gamePlay->container->ActiveSelf());
    SecondsUntil([&] { return !tapToPlay->sceneObject()->ActiveSelf(); });
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
    EXPECT_TRUE(gamePlay->container->ActiveSelf());
    EXPECT_EQ(ui->currentUI.Get(), gamePlay);
    EXPECT_FALSE(view->ActiveSelf()) << "closing the overlay hides the promotion";
}

TEST_F(GamePlayTest, CheckShowUnlockPopupPicksTheOverlayOrTheScreenByTheOfferCadence) {
    for (int level : {2, 3, 8, 9}) {
        Level* board = LoadLevel(level);
        // Closes the overlay after the load, so that if it is open below, the check itself opened
        // it.
        tapToPlay->OnClose();
        board->CheckShowUnlockPopup();
        // The expected answer comes from the controller's own rule, so this test covers which
        // screen is chosen, not on which levels an offer is due. One of the two must be open and
        // the other closed.
        const bool offer = gc->ShowUnlockItemPopup(level);
        EXPECT_EQ(tapToPlay->sceneObject()->ActiveSelf(), !offer) << level;
        EXPECT_EQ(gamePlay->container->ActiveSelf(), offer) << level;
    }
}

namespace {

// A level of `items` bar items (the last one the special item) and one slot that takes the first.
std::string BarLevel(int items) {
    // Two strings grow side by side: the references for the level's item list and the objects they
    // point to. BarLevel(3) yields I0, I1 and I2 in both, and the names must match or the
    // references would not resolve.
    std::string list, objects;
    for (int i = 0; i < items; ++i) {
        const std::string name = "I" + std::to_string(i);
        list += std::string(i ? ", " : "") + "\"@Items/" + name + "#ItemInGame\"";
        // The world objects start inactive, so at first an item is seen only as its button in the
        // bar.
        objects +=
            std::string(i ? ", " : "") + R"({ "name": ")" + name +
            R"(", "active": false, "components": [ { "type": "SpriteRenderer", "fields": { "sprite": "Sprites/Level_40/crown.svg" } },
              { "type": "ItemInGame", "fields": { "itemSpr": "@Items/)" +
            name + R"(#SpriteRenderer" } } ] })";
    }
    return R"({ "name": "Bar", "components": [
    { "type": "Level", "fields": { "inputManager": "@#InputManager", "PoseBe": "@PoseBe", "PoseWin": "@PoseWin",
        "itemsShowInUI": [)" +
           list + R"(], "slots": ["@Slots/Spot#ItemInGameSlot"] } },
    { "type": "InputManager" } ],
  "children": [
    { "name": "PoseBe", "children": [ { "name": "Spot", "children": [ { "name": "Default" } ] } ] },
    { "name": "PoseWin", "active": false },
    { "name": "Items", "children": [ )" +
           objects + R"( ] },
    { "name": "Slots", "children": [
      { "name": "Spot", "transform": { "position": [0, 3, 0] },
        "components": [ { "type": "BoxCollider2D", "fields": { "size": [3, 3], "isTrigger": true } },
                        { "type": "ItemInGameSlot", "fields": { "targetItem": "@Items/I0#ItemInGame",
                            "defaultPose": "@PoseBe/Spot/Default" } } ] } ] } ] })";
}

}  // namespace

// Up to nine buttons (seven slots, two decoys and the special item): every one visible, apart from
// the others, at least 96 design pixels (48 dp) a side with an icon of at least 1.2 world units, and
// a drag that starts on any of them picks up its own item.
TEST_F(GamePlayTest, TheItemBarHoldsUpToNineReadableButtonsEachDraggable) {
    struct Case {
        // The bar breaks into a second row between 5 and 6 buttons, so both sides of that limit
        // are tested, along with the maximum of 9.
        int items, rows;
    } cases[] = {{3, 1}, {5, 1}, {6, 2}, {7, 2}, {9, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.items);
        Level* board = LoadBoard(BarLevel(c.items), 50);
        ASSERT_TRUE(board);
        const std::vector<ItemInGameUI*> buttons = BarButtons();
        ASSERT_EQ(int(buttons.size()), c.items);
        // Brings the layout up to date before any rectangle is read; stale positions would make
        // the size and overlap checks meaningless.
        RectTransform::SyncTree(buttons[0]->sceneObject());
        std::vector<UIRect> rects;
        std::set<int> rows;
        for (ItemInGameUI* b : buttons) {
            const UIRect r = b->sceneObject()->GetComponent<RectTransform>()->ScreenRect();
            const UIRect icon = b->itemIcon->sceneObject()->GetComponent<RectTransform>()->ScreenRect();
            EXPECT_GE(std::min(r.width, r.height), 96.0f);
            // 1.2 world units are 120 design pixels here, at 100 pixels to the unit, with half a
            // pixel allowed for rounding. The longer side is measured, so a picture that is not
            // square may be smaller the other way.
            EXPECT_GE(std::max(icon.width, icon.height), 120.0f - 0.5f);
            EXPECT_LE(icon.width, r.width + 0.5f);
            EXPECT_GE(r.x, 0.0f);
            EXPECT_LE(r.x + r.width, float(Screen::Width()));
            // Compares with the buttons already seen and adds this one afterwards, so each pair is
            // tested once and no button is tested against itself. The comparisons are strict:
            // buttons that merely touch do not overlap.
            for (const UIRect& o : rects)
                EXPECT_FALSE(r.x < o.x + o.width && o.x < r.x + r.width && r.y < o.y + o.height &&
                             o.y < r.y + r.height);
            rects.push_back(r);
            // Buttons in one row share the same y. Rounding hides tiny float differences, so the
            // size of the set is the number of rows.
            rows.insert(int(std::lround(r.y)));
        }
        EXPECT_EQ(int(rows.size()), c.rows);
        for (ItemInGameUI* b : buttons) {
            const glm::vec2 at = b->sceneObject()->GetComponent<RectTransform>()->ScreenCentre();
            Press(at);
            EXPECT_EQ(board->currentItem.Get(), b->item.Get());
            Release(at);  // back on the bar
            // Waits until the board is neither blocked nor being touched, so the next press starts
            // from rest and is not swallowed by the return of the previous item.
            SecondsUntil([&] { return !board->isBlocked && !board->isTouch; }, 2.0);
        }
        // Comes last because it takes I0 out of the bar, while the loop above needs every button
        // in its place. I0 is the item that the one slot accepts.
        Drag(ButtonOf(Item("I0")), SlotAt(Slot("Spot")));
        EXPECT_EQ(Slot("Spot")->currentItem.Get(), Item("I0"));
    }
}

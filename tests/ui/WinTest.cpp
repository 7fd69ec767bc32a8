// The win screen over the whole small game: the first-win coins and the four-times offer, the room
// invitations and their thresholds, the last level, the next-level paths (tap-to-play overlay, item
// offer, straight on after the video) and the 1.5 s guard of next, replay and back.
#include <gtest/gtest.h>

#include <fstream>

#include "meta/RoomPopup.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "tests/support/GameFlowTest.h"
#include "tests/support/RewardedVideoRig.h"
#include "ui/CoinContainer.h"
#include "ui/GamePlay.h"
#include "ui/RatePopup.h"
#include "ui/SelectLevel.h"
#include "ui/StarRow.h"
#include "ui/TapToPlayPopup.h"
#include "ui/Win.h"

namespace {

// A cut-down game with the screens, popups and controllers that the win flow touches, linked by
// path from the root. Next sits at y 290 and riseWithoutOffer is 88, so the row ends at 378 when
// there is no offer. The one room cell has ID 99; unlocking that ID therefore unlocks everything.
// Win and its container both start inactive, and Levels is empty until the game controller loads a
// level under it.
constexpr const char* kWinGame = R"({
  "name": "Game",
  "children": [
    { "name": "Canvas", "components": [
        { "type": "Canvas" },
        { "type": "UIController", "fields": {
            "fadeScreenImage": "@Canvas/Fade#Image", "selectLevel": "@Canvas/SelectLevel#SelectLevel",
            "gamePlay": "@Canvas/GamePlay#GamePlay", "win": "@Canvas/Win#Win",
            "tapToPlayPopup": "@Canvas/TapToPlay#TapToPlayPopup", "roomPopup": "@Canvas/Rooms#RoomPopup",
            "ratePopup": "@Canvas/Rate#RatePopup",
            "shopUnlockPopup": "@Canvas/ShopUnlock#ShopUnlockPopup",
            "coinContainer": "@Canvas/Coins#CoinContainer", "flyViewManager": "@Canvas/Fly#FlyViewManager" } } ],
      "children": [
        { "name": "Fade", "active": false, "components": [ { "type": "Image" } ] },
        { "name": "SelectLevel", "components": [ { "type": "SelectLevel", "fields": { "container": "@Canvas/SelectLevel/Container" } } ],
          "children": [ { "name": "Container", "active": false } ] },
        { "name": "GamePlay", "components": [ { "type": "GamePlay", "fields": {
              "container": "@Canvas/GamePlay/Container", "textLevel": "@Canvas/GamePlay/Container/TextLevel#Text" } } ],
          "children": [ { "name": "Container", "active": false, "children": [
              { "name": "TextLevel", "components": [ { "type": "Text" } ] } ] } ] },
        { "name": "Win", "active": false, "components": [ { "type": "Win", "fields": {
              "container": "@Canvas/Win/Container", "btnX4Reward": "@Canvas/Win/Container/X4",
              "getItButton": "@Canvas/Win/Container/X4/GetIt", "effectWin": [ "@Effects#ParticleSystem" ],
              "listButton": [ "@Canvas/Win/Container/Next", "@Canvas/Win/Container/Replay", "@Canvas/Win/Container/Back" ],
              "rowBelowOffer": [ "@Canvas/Win/Container/Next#RectTransform" ], "riseWithoutOffer": 88,
              "starRow": "@Canvas/Win/Container/Stars#StarRow" } } ],
          "children": [ { "name": "Container", "active": false, "components": [ { "type": "CanvasGroup" } ], "children": [
              { "name": "X4", "children": [ { "name": "GetIt", "transform": { "position": [540, 500, 0] } } ] },
              { "name": "Next", "components": [ { "type": "RectTransform", "fields": { "anchoredPosition": [0, 290] } } ] },
              { "name": "Replay" }, { "name": "Back" },
              { "name": "Stars", "components": [ { "type": "StarRow", "fields": {
                  "stars": [ "@Canvas/Win/Container/Stars/A#Image", "@Canvas/Win/Container/Stars/B#Image", "@Canvas/Win/Container/Stars/C#Image" ],
                  "spriteOn": "Sprites/UI/star_on.svg", "spriteOff": "Sprites/UI/star_off.svg" } } ],
                "children": [ { "name": "A", "components": [ { "type": "Image" } ] }, { "name": "B", "components": [ { "type": "Image" } ] },
                              { "name": "C", "components": [ { "type": "Image" } ] } ] } ] } ] },
        { "name": "TapToPlay", "active": false, "components": [ { "type": "TapToPlayPopup" } ] },
        { "name": "ShopUnlock", "active": false, "components": [ { "type": "ShopUnlockPopup" } ] },
        { "name": "Rooms", "active": false, "components": [ { "type": "RoomPopup", "fields": {
              "roomsCellView": [ "@Canvas/Rooms/Sofa#RoomCellView" ] } } ],
          "children": [ { "name": "Sofa", "components": [ { "type": "RoomCellView", "fields": { "CellID": 99 } } ] } ] },
        { "name": "Rate", "active": false, "components": [ { "type": "RatePopup" } ] },
        { "name": "Coins", "components": [ { "type": "CoinContainer", "fields": {
              "_coinText": "@Canvas/Coins/Text#Text", "_coinIcon": "@Canvas/Coins/Icon" } } ],
          "children": [ { "name": "Icon", "transform": { "position": [200, 1800, 0] } },
                        { "name": "Text", "components": [ { "type": "Text" } ] } ] },
        { "name": "Fly", "components": [ { "type": "FlyViewManager", "fields": { "coinFlyObj": "Templates/CoinFly" } } ] } ] },
    { "name": "Effects", "components": [ { "type": "ParticleSystem" } ],
      "children": [ { "name": "Sparks", "components": [ { "type": "ParticleSystem" } ] } ] },
    { "name": "Levels" },
    { "name": "GameController", "components": [ { "type": "GameController", "fields": { "levelParent": "@Levels" } } ] }
  ]
})";

// Adds the win scene and shortcuts for reading it to the game-flow fixture. The scene is built in
// StartAt and not in SetUp, so that a test can first store the flags it needs, such as whether a
// room was already opened or the game rated.
class WinTest : public GameFlowTest {
  protected:
    // The base SetUp comes first because it provides the assets folder. The coin template is then
    // written to the path that the fly manager's coinFlyObj names, so that it can be loaded when
    // coins fly.
    void SetUp() override {
        GameFlowTest::SetUp();
        std::filesystem::create_directories(assets.Path() / "Templates");
        std::ofstream(assets.Path() / "Templates" / "CoinFly.json")
            << R"({ "name": "CoinFly", "components": [ { "type": "ObjFly" } ] })";
    }

    // A returning player whose frontier is `frontier`, the game started, level `play` loaded.
    void StartAt(int frontier, int play = 0) {
        // Progress is stored before the scene is built, so the controllers find it when they
        // start.
        LocalStorage::SetFirstOpen(false);
        LocalStorage::SetCurrentLevelID(frontier);
        LocalStorage::SetLastLevel(frontier);
        // The keys count from 0, the levels from 1. A frontier of 3 stores 3 under keys 0 and 1
        // and stores 2 under key 2.
        for (int n = 1; n < frontier; ++n) store.SetInt("LevelStatusKey" + std::to_string(n - 1), 3);
        store.SetInt("LevelStatusKey" + std::to_string(frontier - 1), 2);
        auto t = Template::Parse("Test/WinGame", kWinGame);
        ASSERT_TRUE(t);
        int errors = -1;
        root = t->Instantiate(nullptr, &errors);
        ASSERT_EQ(errors, 0);
        gc = GameController::Instance;
        ui = UIController::Instance.Get();
        win = Find("Canvas/Win")->GetComponent<Win>();
        rooms = Find("Canvas/Rooms")->GetComponent<RoomPopup>();
        ASSERT_TRUE(gc && ui && win && rooms);
        // The invitations as they are once the rooms exist; the stand-in's own case has its test.
        rooms->roomsBuilt = true;
        engine.RunFrames(2);
        // A play of 0 means the frontier level itself. A smaller number replays a level that is
        // already passed, which pays no coins and makes no offer.
        gc->LoadLevel(play > 0 ? play : frontier);
        engine.RunFrames(1);
    }
    // What the controller does 1.5 s into the win zoom.
    void OpenWin() {
        // The gameplay screen closes first, so that the win screen becomes the current one.
        ui->gamePlay->OnClose();
        win->OnOpen();
    }
    // The fade image is active only while a fade runs, so its active flag serves as the sign of
    // one.
    bool Fading() const { return ui->fadeScreenImage->sceneObject()->ActiveSelf(); }
    // Looks at the whole chain of parents, because Canvas/Win can be inactive while the
    // container's own flag is on.
    bool WinShown() const { return win->container->ActiveInHierarchy(); }
    bool RoomsShown() const { return rooms->sceneObject()->ActiveSelf(); }
    bool RateShown() const { return Find("Canvas/Rate")->ActiveSelf(); }
    SelectLevel* Select() const { return Find("Canvas/SelectLevel")->GetComponent<SelectLevel>(); }
    bool TapToPlayShown() const { return Find("Canvas/TapToPlay")->ActiveSelf(); }
    std::string CoinText() const { return ui->coinContainer->CoinText()->text; }
    // Gives the name of the level now under Levels, or an empty string if there is none. A
    // replaced level can still be in the list while its removal is pending, so those are passed
    // over.
    std::string LoadedLevel() const {
        for (const auto& c : Levels()->Children())
            if (!c->DestroyRequested()) return c->name;
        return "";
    }
    void WaitReady() {
        // SecondsUntil gives a negative number when the time runs out, here after 2 s, which
        // leaves half a second beyond the 1.5 s guard.
        ASSERT_GE(SecondsUntil([&] { return win->ready; }, 2.0), 0.0);
    }
    // The fade's two halves and a little more.
    void PastFade() { engine.Advance(1.0); }

    Win* win = nullptr;
    RoomPopup* rooms = nullptr;
};

// Follows one level through a first win and a repeat. The first win pays 50, shows the offer and
// moves the frontier from 3 to 4; the repeat does none of this.
TEST_F(WinTest, FirstWinPaysFiftyAndOffersFourTimesAReplayedLevelNeither) {
    LocalStorage::SetFirstOpenRoom(true);  // no invitation at these few coins
    StartAt(3);
    OpenWin();
    // The screen keeps the number of the level just won, while the controller's currentLevelID has
    // already moved on to 4. Replay needs the first, next the second.
    EXPECT_EQ(win->currentLV, 3);
    EXPECT_TRUE(WinShown());
    EXPECT_EQ(ui->currentUI.Get(), win);
    EXPECT_TRUE(win->btnX4Reward->ActiveSelf());
    // With the offer visible the row stays at the height set in the template.
    EXPECT_FLOAT_EQ(win->rowBelowOffer[0]->anchoredPosition.y, 290.0f);
    EXPECT_EQ(LocalStorage::Coin(), 50);
    EXPECT_EQ(CoinText(), "50");
    EXPECT_TRUE(ui->coinContainer->sceneObject()->ActiveSelf());
    EXPECT_EQ(gc->StateOf(3), LevelState::Pass);
    EXPECT_EQ(gc->currentLevelID, 4);
    auto* effects = Find("Effects")->GetComponent<ParticleSystem>();
    auto* sparks = Find("Effects/Sparks")->GetComponent<ParticleSystem>();
    EXPECT_TRUE(effects->IsPlaying() && sparks->IsPlaying()) << "the effects play, children included";

    // Fades in over 1 s, then the buttons pop in one after another.
    CanvasGroup* group = win->canvasGroup.Get();
    ASSERT_TRUE(group);
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
    SceneObject* last = win->listButton.back().Get();
    EXPECT_FLOAT_EQ(last->transform.localScale.x, 0.0f);
    engine.Advance(1.0);
    EXPECT_NEAR(group->alpha, 1.0f, 1e-3f);
    // Being fully visible is not enough: the buttons stay locked until 1.5 s after opening.
    EXPECT_FALSE(win->ready);
    // At 1.3 s the first button has its full size while the third has not begun to grow.
    engine.Advance(0.3);
    EXPECT_NEAR(win->listButton[0]->transform.localScale.x, 1.0f, 1e-3f);
    EXPECT_FLOAT_EQ(last->transform.localScale.x, 0.0f) << "the third button waits 0.5 s";
    WaitReady();
    engine.Advance(0.5);
    EXPECT_NEAR(last->transform.localScale.x, 1.0f, 1e-3f);

    win->OnClickReplay();
    // The level is swapped at the middle of the fade, so its results are read after the whole fade
    // is over.
    PastFade();
    EXPECT_EQ(gc->currentLevelID, 3) << "replay goes back to the level just won";
    EXPECT_EQ(LoadedLevel(), "Level_3");
    EXPECT_TRUE(ui->gamePlay->container->ActiveSelf());
    EXPECT_FALSE(WinShown());
    // Leaving the screen stops the effects, the child system included; they lie outside the Win
    // object, so hiding it would not be enough.
    EXPECT_FALSE(effects->IsPlaying() || sparks->IsPlaying());

    // The second win of level 3 finds it already passed. currentLevelID still goes from 3 back to
    // 4, so next leads on as before.
    OpenWin();
    EXPECT_FALSE(win->btnX4Reward->ActiveSelf()) << "a passed level offers nothing";
    // 290 + 88 = 378: the row moves up into the space the offer would take.
    EXPECT_FLOAT_EQ(win->rowBelowOffer[0]->anchoredPosition.y, 378.0f) << "and the row closes up";
    EXPECT_EQ(LocalStorage::Coin(), 50) << "and pays nothing";
    EXPECT_EQ(gc->currentLevelID, 4);
}

TEST_F(WinTest, WinningLevelFiveForTheFirstTimeOpensTheRoomsAfterOnePointFiveSeconds) {
    LocalStorage::SetIsRated(true);  // no rate prompt ahead of it
    StartAt(5);
    LogCapture log;
    // Starts from the controller and not through OpenWin, so the delay before the win screen is
    // part of the run.
    gc->DOWin();
    const double opened = SecondsUntil([&] { return WinShown(); }, 3.0);
    ASSERT_GE(opened, 0.0);
    EXPECT_EQ(LocalStorage::LastLevel(), 6);
    // The first fade after the win screen opens belongs to the invitation, so its start marks the
    // moment of the invitation.
    const double invited = SecondsUntil([&] { return Fading(); }, 3.0);
    EXPECT_NEAR(invited, 1.5, 0.05);
    EXPECT_TRUE(log.Contains("LastLevel = 6", LogLevel::Info));
    EXPECT_TRUE(LocalStorage::FirstOpenRoom()) << "set at once, not under the fade";
    EXPECT_FALSE(RoomsShown());
    // The rooms appear at the middle of the fade, when the screen is fully covered.
    const double covered = SecondsUntil([&] { return RoomsShown(); }, 1.0);
    EXPECT_NEAR(covered, 0.45, 0.05);
    EXPECT_TRUE(win->ready);
    EXPECT_TRUE(LocalStorage::OpenRoomAtLV5());
    EXPECT_EQ(LocalStorage::TotalCoinEarned(), 0) << "the 50 of this win were spent on the invitation";
    EXPECT_EQ(log.Count("RoomPopup.OnOpen room 1"), 1);
}

// The coins and the level would both call for an invitation here, so the missing rooms are the one
// thing that holds it back. In that case neither flags nor coins may change, or a later invitation
// would be lost.
TEST_F(WinTest, WithoutRoomsBuiltNoInvitationOpensAndNothingIsSpent) {
    StartAt(5);
    // Set after StartAt, which turns it on.
    rooms->roomsBuilt = false;
    LogCapture log;
    // 600 is above both coin thresholds, 250 and 500. The win adds its 50, which makes the 650
    // checked below.
    LocalStorage::SetTotalCoinEarned(600);
    gc->DOWin();
    ASSERT_GE(SecondsUntil([&] { return WinShown(); }, 3.0), 0.0);
    // Far longer than the 1.5 s after which an invitation would come.
    engine.Advance(4.0);
    EXPECT_FALSE(RoomsShown());
    EXPECT_FALSE(Fading());
    EXPECT_EQ(log.Count("RoomPopup.OnOpen"), 0);
    EXPECT_FALSE(LocalStorage::OpenRoomAtLV5());
    EXPECT_FALSE(LocalStorage::FirstOpenRoom());
    EXPECT_EQ(LocalStorage::TotalCoinEarned(), 650);
    EXPECT_TRUE(ui->Popups().Empty()) << "not waiting either";
}

// The game is not marked as rated here, so passing level 5 asks for the rating prompt and the room
// invitation together. They share one queue: the prompt was asked for first, and the invitation
// stays in line however long the prompt is open.
TEST_F(WinTest, TheLevelFiveInvitationWaitsForTheRatePromptAskedForFirst) {
    StartAt(5);
    gc->DOWin();
    ASSERT_GE(SecondsUntil([&] { return WinShown(); }, 3.0), 0.0);
    ASSERT_GE(SecondsUntil([&] { return RateShown(); }, 2.0), 0.0);
    engine.Advance(3.0);
    EXPECT_TRUE(RateShown());
    EXPECT_FALSE(Fading());
    EXPECT_FALSE(RoomsShown());
    // The queue lists only what is still to come; the open prompt is not part of it.
    EXPECT_EQ(ui->Popups().Waiting(), std::vector<std::string>{"RoomPopup"});

    // Closing the prompt frees the queue, and the next entry starts one frame later.
    Find("Canvas/Rate")->GetComponent<RatePopup>()->OnClose();
    engine.RunFrames(1);
    EXPECT_TRUE(Fading()) << "the invitation's turn comes in the next frame";
    PastFade();
    EXPECT_TRUE(RoomsShown());
    EXPECT_FALSE(RateShown());
    EXPECT_TRUE(ui->Popups().Empty());
}

TEST_F(WinTest, EarnedCoinsInviteAtTwoHundredFiftyFirstAndFiveHundredAfterwards) {
    // Replaying level 2 pays nothing, and with the frontier at 11 no level milestone applies, so
    // the coin total alone decides.
    StartAt(11, 2);
    OpenWin();
    WaitReady();
    // The flag says whether the rooms were opened before. Until then 250 earned coins are enough,
    // afterwards 500, and both limits count as reached: 249 and 499 do not invite, 250 and 500 do.
    struct Case {
        bool firstOpenRoom;
        int earned;
        bool invites;
    } cases[] = {
        {false, 249, false}, {false, 250, true}, {true, 499, false}, {true, 500, true}, {true, 5000, true}};
    for (const Case& c : cases) {
        LocalStorage::SetFirstOpenRoom(c.firstOpenRoom);
        LocalStorage::SetTotalCoinEarned(c.earned);
        LogCapture log;
        win->CheckOpenRoom(false);
        PastFade();
        EXPECT_EQ(log.Count("RoomPopup.OnOpen"), c.invites ? 1 : 0) << c.firstOpenRoom << " " << c.earned;
        // An invitation takes the whole total and not just the threshold, so 5000 also drops to 0.
        EXPECT_EQ(LocalStorage::TotalCoinEarned(), c.invites ? 0 : c.earned) << c.earned;
        // An invitation sets the flag, and a flag that was already set stays set.
        EXPECT_EQ(LocalStorage::FirstOpenRoom(), c.firstOpenRoom || c.invites);
        // Closes the rooms after each case, so that an open popup does not hold up the next
        // invitation.
        rooms->OnClickClose();
    }
}

TEST_F(WinTest, LevelThirtyAndSixtyInvitationsChooseTheRoomOnce) {
    // The level 5 milestone and the first visit are marked as done, so that only the level 30
    // milestone is left to act.
    LocalStorage::SetOpenRoomAtLV5(true);
    LocalStorage::SetFirstOpenRoom(true);
    StartAt(30);
    OpenWin();
    EXPECT_EQ(LocalStorage::LastLevel(), 31);
    // The invitation waits 1.5 s and its fade covers the screen after another 0.45 s, so the rooms
    // are up at 1.95 s.
    engine.Advance(2.0);
    EXPECT_TRUE(RoomsShown());
    EXPECT_EQ(rooms->RoomOpenID, 2);
    EXPECT_TRUE(LocalStorage::OpenRoomAtLV30());
    rooms->OnClickClose();

    // Level 60 is not played; storing 61 is enough, because the check looks at the stored
    // LastLevel.
    LocalStorage::SetLastLevel(61);
    // The log starts after the level 30 invitation, so the single entry counted at the end is the
    // one for room 3.
    LogCapture log;
    win->CheckOpenRoom(false);
    PastFade();
    EXPECT_EQ(rooms->RoomOpenID, 3);
    EXPECT_TRUE(LocalStorage::OpenRoomAtLV60());
    rooms->OnClickClose();
    win->CheckOpenRoom(false);  // each milestone invites once
    PastFade();
    EXPECT_EQ(log.Count("RoomPopup.OnOpen"), 1);
}

// With no room item left to unlock, level 5 does not invite and leaves its flags alone. The
// offer's video then leads straight to the next level instead of staying on the win screen.
TEST_F(WinTest, WithEveryRoomUnlockedNoInvitationAndTheOfferLeadsToTheNextLevel) {
    StartAt(5);
    rooms->ListRoomUnlocks = {99};  // the one room item there is
    OpenWin();
    engine.Advance(2.0);
    EXPECT_FALSE(RoomsShown());
    EXPECT_FALSE(LocalStorage::OpenRoomAtLV5());
    EXPECT_FALSE(LocalStorage::FirstOpenRoom());

    RewardedVideoRig ads(engine);
    ASSERT_TRUE(ads.Ready());
    win->OnClickGetIt();
    ASSERT_TRUE(ads.Watch(true, false));
    // The win paid 50 and the video adds four times that, 200, which makes 250. The amount is
    // stored before the coins land.
    EXPECT_EQ(LocalStorage::Coin(), 250);
    EXPECT_TRUE(ui->IsFlyingCoin);
    // If this press counted, the coins would rise to 450.
    win->OnClickGetIt();  // ignored while the coins fly
    EXPECT_EQ(LocalStorage::Coin(), 250);
    // The way out starts after the flight, not with the reward.
    ASSERT_GE(SecondsUntil([&] { return Fading(); }, 3.0), 0.0);
    EXPECT_EQ(CoinText(), "250");
    PastFade();
    EXPECT_EQ(LoadedLevel(), "Level_6");
    EXPECT_FALSE(WinShown());
    EXPECT_TRUE(ui->gamePlay->container->ActiveSelf());
    EXPECT_FALSE(TapToPlayShown()) << "no tap-to-play overlay on this path";
    EXPECT_FALSE(RoomsShown());
}

// After level 2 comes level 3, which has an item offer. The path through the video must show it
// too, just as the next button does.
TEST_F(WinTest, OfferVideoOnAnItemLevelGoesOnWithTheItemOffer) {
    StartAt(2);
    rooms->ListRoomUnlocks = {99};  // the one room item there is
    RewardedVideoRig ads(engine);
    ASSERT_TRUE(ads.Ready());
    OpenWin();
    LogCapture log;
    win->OnClickGetIt();  // the offer does not wait for the screen to be ready
    ASSERT_TRUE(ads.Watch(true, false));
    // One wait covers the coin flight and the fade to the new level, hence the longer limit.
    EXPECT_GE(SecondsUntil([&] { return log.Contains("ShopUnlockPopup.OnOpen"); }, 4.0), 0.0);
    EXPECT_EQ(LoadedLevel(), "Level_3");
    EXPECT_TRUE(ui->gamePlay->container->ActiveSelf());
}

// The counterpart of the case with all rooms unlocked: here room items are still locked, so the
// video pays but does not leave the screen.
TEST_F(WinTest, WithRoomsLockedAndNoInvitationDueTheVideoPaysAndTheScreenStays) {
    LocalStorage::SetFirstOpenRoom(true);
    // Both flags are set and the coins are far below 500, so no invitation interferes.
    LocalStorage::SetOpenRoomAtLV5(true);
    StartAt(8);
    OpenWin();
    WaitReady();
    RewardedVideoRig ads(engine);
    ASSERT_TRUE(ads.Ready());
    win->OnClickGetIt();
    // The video is broken off, so no reward is given. The offer must stay usable, and the press
    // after it does pay.
    ASSERT_TRUE(ads.Watch(false));
    engine.Advance(2.0);
    EXPECT_EQ(LocalStorage::Coin(), 50) << "an unwatched video pays nothing";
    win->OnClickGetIt();
    ASSERT_TRUE(ads.Watch(true));
    engine.Advance(2.0);
    EXPECT_EQ(LocalStorage::Coin(), 250);
    EXPECT_EQ(CoinText(), "250");
    EXPECT_FALSE(ui->IsFlyingCoin);
    EXPECT_TRUE(WinShown());
    EXPECT_FALSE(RoomsShown());
    EXPECT_TRUE(win->btnX4Reward->ActiveSelf()) << "the offer stays shown";
    EXPECT_EQ(LoadedLevel(), "Level_8");
}

TEST_F(WinTest, TheLastLevelPassesAllNextOpensTheLevelSelectAndReplayKeepsTheLevel) {
    LocalStorage::SetFirstOpenRoom(true);
    // 80 is the last level, so there is no 81 to move on to: currentLevelID stays, and all levels
    // count as passed.
    StartAt(80);
    OpenWin();
    EXPECT_TRUE(LocalStorage::IsPassedAllLevel());
    EXPECT_EQ(gc->currentLevelID, 80);
    WaitReady();
    win->OnClickReplay();
    PastFade();
    EXPECT_EQ(gc->currentLevelID, 80);
    EXPECT_EQ(LoadedLevel(), "Level_80");

    OpenWin();
    WaitReady();
    // With no next level, next behaves like back: it removes the level and opens the level select.
    win->OnClickNextLevel();
    PastFade();
    EXPECT_TRUE(Select()->showing);
    EXPECT_EQ(LoadedLevel(), "");
    EXPECT_FALSE(WinShown());
}

TEST_F(WinTest, NextReplayAndBackWaitOnePointFiveSeconds) {
    LocalStorage::SetFirstOpenRoom(true);
    StartAt(4);
    const double opened = Time::time;
    OpenWin();
    // At 1.4 s all four ways out are tried and must have no effect: no fade starts and the screen
    // stays.
    engine.Advance(1.4);
    win->OnClickNextLevel();
    win->OnClickReplay();
    win->OnClickBackToSelectLevel();
    win->OnClose();
    engine.RunFrames(1);
    EXPECT_FALSE(Fading());
    EXPECT_TRUE(WinShown());
    WaitReady();
    // Measured from just before opening, so the guard itself is checked and not only that it ends.
    EXPECT_NEAR(Time::time - opened, 1.5, 0.02);

    // The first choice locks the others. If next also counted, a level would be loaded behind the
    // level select.
    win->OnClickBackToSelectLevel();
    win->OnClickNextLevel();  // one way out per opening
    PastFade();
    EXPECT_TRUE(Select()->showing);
    EXPECT_EQ(LoadedLevel(), "");
    EXPECT_FALSE(WinShown());
    EXPECT_FALSE(Fading());
}

// Goes through two levels in a row: level 2 is introduced by the tap-to-play overlay, level 3 by
// the item offer. The two exclude each other here.
TEST_F(WinTest, NextShowsTheTapToPlayOverlayOrTheItemOfferOnItsLevels) {
    LocalStorage::SetFirstOpenRoom(true);
    StartAt(1);
    OpenWin();
    WaitReady();
    win->OnClickNextLevel();
    PastFade();
    EXPECT_EQ(LoadedLevel(), "Level_2");
    EXPECT_TRUE(TapToPlayShown());
    // The gameplay screen stays closed while the overlay is up; with the item offer it is already
    // open.
    EXPECT_FALSE(ui->gamePlay->container->ActiveSelf());

    // The overlay is closed by hand, so that the win of level 2 starts without it.
    ui->tapToPlayPopup->OnClose();
    OpenWin();
    WaitReady();
    LogCapture log;
    win->OnClickNextLevel();
    PastFade();
    EXPECT_EQ(LoadedLevel(), "Level_3");
    EXPECT_FALSE(TapToPlayShown());
    EXPECT_TRUE(ui->gamePlay->container->ActiveSelf());
    EXPECT_EQ(log.Count("ShopUnlockPopup.OnOpen"), 1);
}

}  // namespace

// The screen shows the stars the win stored: lit for those earned, unlit for the rest, and all unlit
// for a level passed without a board win.
TEST_F(WinTest, TheStarsShowWhatThisWinEarned) {
    StartAt(3);
    // The counts go down, so each pass has to turn off stars that the previous one lit.
    for (int stars : {3, 1, 0}) {
        SCOPED_TRACE(stars);
        // The stars are stored before the screen opens, because the row is filled in on opening.
        gc->StoreWin(stars);
        OpenWin();
        StarRow* row = win->starRow.Get();
        ASSERT_TRUE(row);
        EXPECT_EQ(row->Shown(), stars);
        // With 0 stars the row is still shown, with its three unlit stars.
        EXPECT_TRUE(row->sceneObject()->ActiveSelf());
        // Stars light from the left: with 1 earned, index 0 is lit and indexes 1 and 2 are not.
        for (size_t i = 0; i < row->stars.size(); ++i)
            EXPECT_EQ(row->stars[i]->sprite, int(i) < stars ? row->spriteOn : row->spriteOff) << i;
        win->OnClose();
    }
}

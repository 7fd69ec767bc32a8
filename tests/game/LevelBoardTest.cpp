// The board played through the pointer on the real levels: pick-ups, drops, exchanges, returns,
// poses, item replacement, the special slot, blocked touches and the win's timeline.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/SoundController.h"
#include "game/check/LevelCheck.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/Resources.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "tests/support/BoardScene.h"
#include "tests/support/RewardedVideoRig.h"

namespace {


class LevelBoardTest : public BoardScene {
  protected:
    // Where nothing of the level is: above the scene, below the caption.
    const glm::vec2 kNowhere{540.0f, 260.0f};

    // A whole drag from the item's bar button to the slot, so the item must be in the bar at that
    // moment. If the drop displaces another item the board is still blocked on return, and a touch
    // made before the block ends is ignored.
    void Place(const char* item, const char* slot) { Drag(ButtonOf(Item(item)), SlotAt(Slot(slot))); }
    // Names of the one-shot sounds playing at this instant. Ask right after the action that should
    // start a sound, before the clip has run out.
    std::vector<std::string> EffectsPlaying() {
        std::vector<std::string> names;
        for (const auto& clip : SoundController::Instance->audioSource->PlayingOneShots())
            names.push_back(clip->name);
        return names;
    }
    float IconScale(const ItemInGame* item) const {
        return item->itemInGameUI->itemIcon->transform().localScale.x;
    }
};

bool Contains(const std::vector<std::string>& v, const std::string& s) {
    return std::find(v.begin(), v.end(), s) != v.end();
}

}  // namespace

TEST_F(LevelBoardTest, ItemFromTheBarFollowsTheFingerAndAttaches) {
    Level* board = LoadLevel(3);
    ASSERT_TRUE(board);
    ItemInGame* hat = Item("SunHat");
    ItemInGameSlot* girl = Slot("Girl");
    // An item waiting in the bar is represented by its button's icon alone; its scene object
    // becomes active when it is picked up.
    EXPECT_FALSE(hat->sceneObject()->ActiveSelf());
    EXPECT_TRUE(girl->arrow->ActiveSelf());

    const glm::vec2 from = ButtonOf(hat), to = SlotAt(girl);
    Press(from);
    EXPECT_EQ(board->currentItem.Get(), hat);
    EXPECT_TRUE(Contains(EffectsPlaying(), "takeItem"));
    EXPECT_FALSE(IconShown(hat));
    EXPECT_TRUE(hat->sceneObject()->ActiveSelf());
    // Halfway along the path the item must be within a pixel of the finger, so it follows the
    // pointer itself and does not just jump to the slot at the end.
    MoveTo((from + to) * 0.5f);
    const glm::vec3 at = hat->transform().Position();
    EXPECT_NEAR(ScreenOf(at).x, (from.x + to.x) * 0.5f, 1.0f);
    EXPECT_NEAR(ScreenOf(at).y, (from.y + to.y) * 0.5f, 1.0f);
    EXPECT_FLOAT_EQ(at.z, 0.0f);
    MoveTo(to);
    Release(to);

    EXPECT_EQ(girl->currentItem.Get(), hat);
    EXPECT_TRUE(girl->True());
    EXPECT_TRUE(hat->isAttached);
    EXPECT_EQ(hat->currentSlot.Get(), girl);
    EXPECT_TRUE(Contains(EffectsPlaying(), "putItem"));
    // Once placed, the item's own object is hidden again and the slot's pose under PoseBe draws it
    // instead. Leaving both active would show the item twice.
    EXPECT_FALSE(hat->sceneObject()->ActiveSelf());
    EXPECT_FALSE(IconShown(hat));
    EXPECT_FALSE(girl->arrow->ActiveSelf());
    EXPECT_TRUE(Active("PoseBe/Girl/SunHat"));
    EXPECT_FALSE(Active("PoseBe/Girl/Default"));
    // The drag state has to be cleared on release, or the board would still hold the placed item.
    EXPECT_FALSE(board->currentItem);
    EXPECT_FALSE(board->currentItemUI);
}

TEST_F(LevelBoardTest, DropOnAFilledSlotSendsItsItemBackWithAQuarterSecondPopIn) {
    Level* board = LoadLevel(3);
    ItemInGame* hat = Item("SunHat");
    ItemInGame* glasses = Item("Sunglasses");
    Place("SunHat", "Girl");
    // Measured before the second drop, because the pop-in changes this scale and would leave no
    // full size to compare with.
    const float fullScale = IconScale(hat);

    Drag(ButtonOf(glasses), SlotAt(Slot("Girl")));
    EXPECT_EQ(Slot("Girl")->currentItem.Get(), glasses);
    EXPECT_FALSE(hat->isAttached);
    EXPECT_FALSE(hat->currentSlot);
    EXPECT_TRUE(IconShown(hat));
    EXPECT_LT(IconScale(hat), fullScale * 0.25f);  // just started growing
    EXPECT_TRUE(board->isBlocked);
    EXPECT_TRUE(Active("PoseBe/Girl/Sunglasses"));
    EXPECT_FALSE(Active("PoseBe/Girl/SunHat"));

    // The simulation moves in whole frames, so a duration can be off by a frame at either end;
    // hence the tolerance of two frames.
    const double blocked = SecondsUntil([&] { return !board->isBlocked; });
    EXPECT_NEAR(blocked, 0.25, 2 * kFrame);
    // The icon is at full size as soon as the block ends, so the block covers the whole pop-in.
    EXPECT_FLOAT_EQ(IconScale(hat), fullScale);
}

TEST_F(LevelBoardTest, ExchangeBetweenSlotsFliesTheDisplacedPictureHomeInAQuarterSecond) {
    Level* board = LoadLevel(3);
    ItemInGame* hat = Item("SunHat");
    ItemInGame* glasses = Item("Sunglasses");
    ItemInGameSlot* girl = Slot("Girl");
    ItemInGameSlot* boy = Slot("Boy");
    // Both items start in the wrong slot, the hat with the boy and the sunglasses with the girl,
    // so a single exchange makes both slots right.
    Place("SunHat", "Boy");
    Place("Sunglasses", "Girl");
    SpriteRenderer* icon = boy->icon.Get();
    // Saved before the exchange, which moves this icon to the drop point and so loses its resting
    // place.
    const glm::vec3 home = icon->transform().Position();

    Drag(SlotAt(boy), SlotAt(girl));
    EXPECT_EQ(girl->currentItem.Get(), hat);
    EXPECT_EQ(boy->currentItem.Get(), glasses);
    EXPECT_EQ(glasses->currentSlot.Get(), boy);
    EXPECT_TRUE(girl->True() && boy->True());
    // The displaced picture starts at the drop point and flies into the slot it now belongs to.
    EXPECT_TRUE(icon->sceneObject()->ActiveSelf());
    EXPECT_EQ(icon->sprite, glasses->itemSpr->sprite);
    // Compares distances in x and y only: just after the drop the picture must be nearer to the
    // girl, where it was released, than to the boy, where it is going.
    EXPECT_LT(glm::distance(glm::vec2(icon->transform().Position()), glm::vec2(girl->transform().Position())),
              glm::distance(glm::vec2(icon->transform().Position()), glm::vec2(home)));
    // The slot's contents change at once but its pose waits for the flight to end; otherwise the
    // sunglasses would be seen both in the air and on the boy.
    EXPECT_FALSE(Active("PoseBe/Boy/Sunglasses"));
    EXPECT_TRUE(board->isBlocked);

    const double flight = SecondsUntil([&] { return !board->isBlocked; });
    EXPECT_NEAR(flight, 0.25, 2 * kFrame);
    EXPECT_FALSE(icon->sceneObject()->ActiveSelf());
    // The flight ends at the resting x and y but on z 0, so the expected point drops the saved z.
    EXPECT_NEAR(glm::distance(icon->transform().Position(), glm::vec3(home.x, home.y, 0.0f)), 0.0f, 1e-4f);
    EXPECT_TRUE(Active("PoseBe/Boy/Sunglasses"));
    EXPECT_TRUE(Active("PoseBe/Girl/SunHat"));
}

// The target slot is empty, so nothing has to travel back: the first slot returns to its empty
// look, with its arrow and default pose, and the hat's link points to the new slot.
TEST_F(LevelBoardTest, MovingToAnEmptySlotEmptiesTheFirst) {
    LoadLevel(3);
    ItemInGame* hat = Item("SunHat");
    Place("SunHat", "Boy");
    EXPECT_FALSE(Active("PoseBe/Boy/Default"));

    Drag(SlotAt(Slot("Boy")), SlotAt(Slot("Girl")));
    EXPECT_TRUE(Slot("Boy")->isEmpty());
    EXPECT_TRUE(Slot("Boy")->arrow->ActiveSelf());
    EXPECT_TRUE(Active("PoseBe/Boy/Default"));
    EXPECT_FALSE(Active("PoseBe/Boy/SunHat"));
    EXPECT_EQ(Slot("Girl")->currentItem.Get(), hat);
    EXPECT_EQ(hat->currentSlot.Get(), Slot("Girl"));
    EXPECT_TRUE(Active("PoseBe/Girl/SunHat"));
}

TEST_F(LevelBoardTest, BackToTheBarEmptiesTheSlotShowsTheIconAtOnceAndMarksTheHint) {
    Level* board = LoadLevel(3);
    ItemInGame* hat = Item("SunHat");
    Place("SunHat", "Girl");
    const float fullScale = IconScale(hat);
    EXPECT_FALSE(board->reloadLevelToShowHint);

    // Released over another item's button on purpose: the hat goes back to the bar without having
    // to be dropped on its own place.
    Drag(SlotAt(Slot("Girl")), ButtonOf(Item("Bucket")));
    EXPECT_TRUE(Slot("Girl")->isEmpty());
    EXPECT_TRUE(Active("PoseBe/Girl/Default"));
    EXPECT_FALSE(hat->isAttached);
    EXPECT_TRUE(IconShown(hat));
    // Full size at once and no block, unlike an item pushed out by another one, which grows back
    // over a quarter second.
    EXPECT_FLOAT_EQ(IconScale(hat), fullScale);
    EXPECT_FALSE(board->isBlocked);
    // Taking an item back leaves the hint's steps out of line with the board, so the next hint
    // request has to reload the level first.
    EXPECT_TRUE(board->reloadLevelToShowHint);
    EXPECT_FALSE(hat->sceneObject()->ActiveSelf());
}

TEST_F(LevelBoardTest, ReleasingOverNothingChangesNothing) {
    LoadLevel(3);
    ItemInGame* hat = Item("SunHat");
    ItemInGame* glasses = Item("Sunglasses");
    Place("SunHat", "Girl");

    // From a slot: the item stays, its pose comes back.
    Press(SlotAt(Slot("Girl")));
    // Lifting an item out of a slot already shows the slot's default pose, while the slot goes on
    // holding the item. That is why a release over nothing can restore everything.
    EXPECT_TRUE(Active("PoseBe/Girl/Default"));
    EXPECT_FALSE(Active("PoseBe/Girl/SunHat"));
    MoveTo(kNowhere);
    Release(kNowhere);
    EXPECT_EQ(Slot("Girl")->currentItem.Get(), hat);
    EXPECT_TRUE(hat->isAttached);
    EXPECT_TRUE(Active("PoseBe/Girl/SunHat"));
    EXPECT_FALSE(Active("PoseBe/Girl/Default"));
    EXPECT_FALSE(hat->sceneObject()->ActiveSelf());

    // From the bar: back to where it was.
    Drag(ButtonOf(glasses), kNowhere);
    // The glasses were never in a slot, so undoing the drag means showing the bar icon and hiding
    // the scene object again.
    EXPECT_FALSE(glasses->isAttached);
    EXPECT_TRUE(IconShown(glasses));
    EXPECT_FALSE(glasses->sceneObject()->ActiveSelf());
}

TEST_F(LevelBoardTest, PlacingAnItemWithSwapToHidesItsSlotAndTurnsTheButtonIntoTheNextItem) {
    Level* board = LoadLevel(6);
    ItemInGame* dough = Item("Dough");
    ItemInGame* bread = Item("Bread");
    // Kept from before the placement, because the same button object must later carry the bread;
    // looking it up through the dough afterwards would not prove that.
    ItemInGameUI* button = dough->itemInGameUI.Get();
    ASSERT_EQ(BarButtons().size(), 3u);
    EXPECT_FALSE(bread->isUnlocked);

    Place("Dough", "Oven");
    EXPECT_FALSE(Slot("Oven")->sceneObject()->ActiveSelf());
    EXPECT_TRUE(Slot("Oven")->True());  // still counts for the win
    // Both directions of the link are checked: the button must name the bread and the bread must
    // name the button. ButtonOf(bread) further down depends on the item's side.
    EXPECT_EQ(button->item.Get(), bread);
    EXPECT_EQ(bread->itemInGameUI.Get(), button);
    EXPECT_TRUE(bread->isUnlocked);
    EXPECT_EQ(button->itemIcon->sprite, bread->itemSpr->sprite);
    EXPECT_TRUE(IconShown(bread));
    // The oven shows a Baked pose rather than one named after the dough, so the pose goes with the
    // finished swap.
    EXPECT_TRUE(Active("PoseBe/Oven/Baked"));
    EXPECT_FALSE(Active("PoseBe/Oven/Dough"));
    EXPECT_TRUE(board->isBlocked);
    // Also needed for the next drag: a touch that starts while the board is blocked is ignored to
    // its end.
    EXPECT_NEAR(SecondsUntil([&] { return !board->isBlocked; }), 0.25, 2 * kFrame);

    Drag(ButtonOf(bread), SlotAt(Slot("Basket")));
    EXPECT_EQ(Slot("Basket")->currentItem.Get(), bread);
    EXPECT_TRUE(Slot("Basket")->True());
}

TEST_F(LevelBoardTest, SpecialSlotOpensOnlyAfterItsVideoAndThenDecidesTheLevel) {
    Level* board = LoadLevel(8);
    ItemInGame* wind = Item("Wind");
    ItemInGameSlot* sail = Slot("Sail");
    // Taken once and reused below: the special item's button is the last in the bar, and its ad
    // icon is checked again after the video.
    const auto buttons = BarButtons();
    ASSERT_EQ(buttons.size(), 5u);
    EXPECT_EQ(buttons.back()->item.Get(), wind);
    EXPECT_EQ(buttons.back()->backGround->sprite, buttons.back()->specialItemSpr);
    EXPECT_EQ(buttons.front()->backGround->sprite, buttons.front()->normalItemSpr);
    EXPECT_TRUE(buttons.back()->iconAds->ActiveSelf());
    EXPECT_FALSE(buttons.front()->iconAds->ActiveSelf());
    EXPECT_FALSE(wind->isUnlocked);
    // The special slot stays hidden until the video is paid off, so the board starts out as an
    // ordinary level.
    EXPECT_FALSE(sail->sceneObject()->ActiveInHierarchy());

    // The video closed early: the item stays locked and cannot be dragged.
    RewardedVideoRig ads(engine);
    ASSERT_TRUE(ads.Ready());
    Drag(ButtonOf(wind), SlotAt(sail));
    // The argument says whether the video was watched to its end; false plays the early close,
    // which must change nothing.
    ASSERT_TRUE(ads.Watch(false));
    EXPECT_FALSE(wind->isUnlocked);
    EXPECT_FALSE(wind->isAttached);
    EXPECT_FALSE(board->isUseSpecialSlot);

    LogCapture log;
    Press(ButtonOf(wind));
    EXPECT_FALSE(wind->isUnlocked) << "not before the video was watched";
    Release(ButtonOf(wind));
    ASSERT_TRUE(ads.Watch(true));
    EXPECT_TRUE(wind->isUnlocked);
    EXPECT_FALSE(board->currentItem);  // the tap that paid for the video picks nothing up
    EXPECT_TRUE(Contains(EffectsPlaying(), "collectFx"));
    EXPECT_FALSE(buttons.back()->iconAds->ActiveSelf());
    // The unlock switches the whole board over: the special slot appears, the other slots
    // disappear and the hint button goes, since from here on one placement decides the level.
    EXPECT_TRUE(board->isUseSpecialSlot);
    EXPECT_FALSE(gamePlay->btnHint->ActiveSelf());
    EXPECT_TRUE(sail->sceneObject()->ActiveSelf());
    for (const char* other : {"Flag", "Eye", "Shoulder"})
        EXPECT_FALSE(Slot(other)->sceneObject()->ActiveSelf()) << other;
    EXPECT_EQ(log.Count("MISSING SPECIAL SLOT"), 0);

    engine.RunFrames(1);  // the slot starts: its arrow shows
    EXPECT_TRUE(sail->arrow->ActiveSelf());
    // A wrong item dropped on the special slot goes back to the bar.
    Drag(ButtonOf(Item("Flag")), SlotAt(sail));
    // An ordinary slot keeps a wrong item, as the hat with the boy shows in level 3; the special
    // slot refuses it and stays empty.
    EXPECT_TRUE(sail->isEmpty());
    EXPECT_FALSE(Item("Flag")->isAttached);
    EXPECT_TRUE(IconShown(Item("Flag")));

    Drag(ButtonOf(wind), SlotAt(sail));
    EXPECT_TRUE(sail->True());
    // Flag, Eye and Shoulder never received an item, so the win rests on the special slot alone.
    EXPECT_TRUE(board->winGame());
    // Every slot shows its own item, and the special one its extra pictures.
    EXPECT_TRUE(Active("PoseBe/Sail/Wind"));
    EXPECT_TRUE(Active("PoseBe/Flag/Flag"));
    EXPECT_TRUE(Active("PoseBe/Eye/Telescope"));
    EXPECT_TRUE(Active("PoseBe/Shoulder/Parrot"));
    // SecondsUntil gives a negative value when the condition is not met in time, so this checks
    // that the win screen opened at all.
    EXPECT_GE(SecondsUntil([&] { return winScreen->opens > 0; }), 0.0);
}

// Every level with a special slot is won by it alone once its video was watched: the special item
// lands where its slot's arrow points and every other slot then shows its own item.
TEST_F(LevelBoardTest, EveryLevelWithASpecialSlotIsWonByItsItemAfterTheVideo) {
    // Levels without a special slot are skipped, so without this count the test could pass having
    // checked nothing.
    int tried = 0;
    RewardedVideoRig ads(engine);
    for (int id : LevelCheck::ExistingLevels(Resources::Root())) {
        Level* board = LoadLevel(id);
        ASSERT_TRUE(board) << id;
        ItemInGameSlot* special = board->specialSlot.Get();
        if (!special) continue;
        SCOPED_TRACE("level " + std::to_string(id));
        ++tried;
        ItemInGame* item = special->targetItem.Get();
        ASSERT_TRUE(item && item->isSpecialItem);
        // Asked again for each level, because every pass through the loop uses up a video.
        ASSERT_TRUE(ads.Ready());
        Press(ButtonOf(item));
        Release(ButtonOf(item));
        ASSERT_TRUE(ads.Watch(true));
        ASSERT_TRUE(board->isUseSpecialSlot);
        // The slot has only just been activated and needs a frame to start before something is
        // dropped on it.
        engine.RunFrames(1);
        Drag(ButtonOf(item), SlotAt(special));
        EXPECT_TRUE(special->True());
        EXPECT_TRUE(board->winGame());
        for (const auto& slot : board->slots) {
            ASSERT_TRUE(slot && slot->targetItem);
            for (const PoseHandle& h : slot->poseHandles) {
                // Compares each handle with the slot's own target item and passes over handles
                // without a picture, since a handle may have an item but no pose.
                if (h.item.Get() == slot->targetItem.Get() && h.pose) {
                    EXPECT_TRUE(h.pose->ActiveInHierarchy()) << slot->sceneObject()->name;
                }
            }
        }
    }
    EXPECT_GE(tried, 3);
}

TEST_F(LevelBoardTest, ATouchThatStartsDuringABoardAnimationIsIgnoredToItsEnd) {
    Level* board = LoadLevel(3);
    Place("SunHat", "Girl");
    Drag(ButtonOf(Item("Sunglasses")), SlotAt(Slot("Girl")));  // the hat pops back: 0.25 s
    // Makes sure the press below really falls inside the quarter second of the pop-in; otherwise
    // the test would prove nothing.
    ASSERT_TRUE(board->isBlocked);

    const glm::vec2 bucket = ButtonOf(Item("Bucket"));
    Press(bucket);
    EXPECT_FALSE(board->isTouch);
    EXPECT_FALSE(board->currentItem);
    // The block ends while the finger is still down. The rest of this touch must stay dead, or the
    // bucket would be picked up halfway through the gesture.
    SecondsUntil([&] { return !board->isBlocked; });
    MoveTo(SlotAt(Slot("Sand")));
    Release(SlotAt(Slot("Sand")));
    EXPECT_TRUE(Slot("Sand")->isEmpty());
    EXPECT_FALSE(Item("Bucket")->isAttached);
    EXPECT_TRUE(IconShown(Item("Bucket")));

    // The next touch is taken again.
    Drag(bucket, SlotAt(Slot("Sand")));
    EXPECT_EQ(Slot("Sand")->currentItem.Get(), Item("Bucket"));
}

TEST_F(LevelBoardTest, WinningPlacementFadesTheBarAtOnceThenPicturesZoomAndWinScreen) {
    Level* board = LoadLevel(1);
    int beforeShowWin = 0;
    board->beforeShowWin.AddListener([&] { ++beforeShowWin; });
    Place("Hat", "Head");
    ASSERT_FALSE(board->winGame());
    // Fetched while the bar is still showing, so its fade can be followed through this pointer
    // after the bar has been emptied of input.
    Image* buttonImage = BarButtons().front()->backGround.Get();

    Place("Carrot", "Nose");
    // Every later moment is measured from here: pictures at 1.5 s, zoom at 2.0 s, win screen at
    // 3.5 s.
    const double t0 = Time::time;
    EXPECT_TRUE(board->winGame());
    EXPECT_EQ(beforeShowWin, 1);
    EXPECT_FALSE(gamePlay->bottomBtns->ActiveSelf());
    EXPECT_FALSE(Active("PoseWin"));

    // No more input from now on.
    Press(SlotAt(Slot("Head")));
    EXPECT_FALSE(board->currentItem);
    Release(SlotAt(Slot("Head")));

    // The press and release above already used some frames, so only the remainder is advanced.
    // This lands on 0.25 s after the placement, when the fade has begun but is not finished.
    engine.Advance(0.25 - (Time::time - t0));
    EXPECT_GT(buttonImage->color.a, 0.05f);
    EXPECT_LT(buttonImage->color.a, 0.95f);

    const double pictures = SecondsUntil([&] { return Active("PoseWin"); });
    // Checked against t0 and not against the value returned above, which starts counting only
    // after the quarter second already spent.
    EXPECT_NEAR(Time::time - t0, 1.5, 2 * kFrame) << pictures;
    EXPECT_FLOAT_EQ(buttonImage->color.a, 0.0f);
    EXPECT_TRUE(board->isWin);
    EXPECT_LT(LevelObject("PoseWin")->GetComponent<SpriteRenderer>()->color.a, 0.1f);  // fading in over 1.5 s

    // The threshold just under 1 catches the first visible shrink, which marks the start of the
    // zoom rather than its end.
    SecondsUntil([&] { return board->transform().localScale.x < 0.999f; });
    EXPECT_NEAR(Time::time - t0, 2.0, 2 * kFrame);
    SecondsUntil([&] { return winScreen->opens > 0; });
    EXPECT_NEAR(winScreen->openedAt - t0, 3.5, 2 * kFrame);
    // By the time the win screen opens the before picture is gone and the zoom has settled on the
    // level's own scale and offset.
    EXPECT_FALSE(Active("PoseBe"));
    EXPECT_NEAR(board->transform().localScale.x, board->winScale, 1e-4f);
    EXPECT_NEAR(board->transform().Position().y, board->winOffset.y, 1e-4f);
    EXPECT_FALSE(gamePlay->container->ActiveSelf());
    // Checked a second time at the end, so that the event is known to fire once per win and not
    // again with the pictures or the screen.
    EXPECT_EQ(beforeShowWin, 1);
}

namespace {

// One bowl that wants the pear; the apple's pose there has no picture, the sock has no pose at all,
// and the key is marked special although the level has no special slot. The bowl's collider sits on a
// child. No hint steps.
const char* kBowlLevel = R"({
  "name": "Bowl",
  "components": [
    { "type": "Level", "fields": {
        "inputManager": "@#InputManager", "PoseBe": "@PoseBe", "PoseWin": "@PoseWin",
        "itemsShowInUI": ["@Items/Apple#ItemInGame", "@Items/Pear#ItemInGame", "@Items/Sock#ItemInGame", "@Items/Key#ItemInGame"],
        "slots": ["@Slots/Bowl#ItemInGameSlot"] } },
    { "type": "InputManager" } ],
  "children": [
    { "name": "PoseBe", "components": [ { "type": "SpriteRenderer", "fields": { "sprite": "Sprites/Test/hill.svg" } } ],
      "children": [ { "name": "Bowl", "children": [
          { "name": "Default", "components": [ { "type": "SpriteRenderer", "fields": { "sprite": "Sprites/Test/ring.svg" } } ] },
          { "name": "Pear", "active": false, "components": [ { "type": "SpriteRenderer", "fields": { "sprite": "Sprites/Test/sun.svg" } } ] } ] } ] },
    { "name": "PoseWin", "active": false, "components": [ { "type": "SpriteRenderer", "fields": { "sprite": "Sprites/Test/sun.svg" } } ] },
    { "name": "Items", "children": [
      { "name": "Apple", "active": false, "components": [ { "type": "SpriteRenderer", "fields": { "sprite": "Sprites/Test/disc_red.svg" } },
                                                        { "type": "ItemInGame", "fields": { "itemSpr": "@Items/Apple#SpriteRenderer" } } ] },
      { "name": "Pear", "active": false, "components": [ { "type": "SpriteRenderer", "fields": { "sprite": "Sprites/Test/sun.svg" } },
                                                       { "type": "ItemInGame", "fields": { "itemSpr": "@Items/Pear#SpriteRenderer" } } ] },
      { "name": "Sock", "active": false, "components": [ { "type": "SpriteRenderer", "fields": { "sprite": "Sprites/Test/tile_blue.svg" } },
                                                       { "type": "ItemInGame", "fields": { "itemSpr": "@Items/Sock#SpriteRenderer" } } ] },
      { "name": "Key", "active": false, "components": [ { "type": "SpriteRenderer", "fields": { "sprite": "Sprites/Test/ring.svg" } },
                                                      { "type": "ItemInGame", "fields": { "itemSpr": "@Items/Key#SpriteRenderer", "isSpecialItem": true } } ] } ] },
    { "name": "Slots", "children": [
      { "name": "Bowl", "transform": { "position": [0, 2, 0] },
        "components": [ { "type": "ItemInGameSlot", "fields": {
            "arrow": "@Slots/Bowl/Arrow", "icon": "@Slots/Bowl/Icon#SpriteRenderer", "targetItem": "@Items/Pear#ItemInGame",
            "defaultPose": "@PoseBe/Bowl/Default",
            "poseHandles": [ { "item": "@Items/Pear#ItemInGame", "pose": "@PoseBe/Bowl/Pear" }, { "item": "@Items/Apple#ItemInGame" } ] } } ],
        "children": [
          { "name": "Hit", "components": [ { "type": "BoxCollider2D", "fields": { "size": [3, 3], "isTrigger": true } } ] },
          { "name": "Arrow" },
          { "name": "Icon", "components": [ { "type": "SpriteRenderer" } ] } ] } ] } ]
})";

}  // namespace

TEST_F(LevelBoardTest, PosesWithoutAPictureOrWithoutAHandle) {
    // Built from the JSON above instead of a shipped level, because it needs poses that are
    // deliberately incomplete.
    Level* board = LoadBoard(kBowlLevel, 5);
    ASSERT_TRUE(board);
    ItemInGameSlot* bowl = Slot("Bowl");
    SpriteRenderer* icon = bowl->icon.Get();
    EXPECT_FALSE(icon->sceneObject()->ActiveSelf());

    // The apple's pose has no picture: the slot draws the apple over its default pose.
    Place("Apple", "Bowl");
    EXPECT_EQ(bowl->currentItem.Get(), Item("Apple"));
    EXPECT_TRUE(icon->sceneObject()->ActiveSelf());
    EXPECT_EQ(icon->sprite, Item("Apple")->itemSpr->sprite);
    EXPECT_TRUE(Active("PoseBe/Bowl/Default"));
    EXPECT_FALSE(Active("PoseBe/Bowl/Pear"));
    // Waits out any running animation, since the next drag would be ignored while the board is
    // blocked.
    SecondsUntil([&] { return !board->isBlocked; });

    // The sock has no pose at all: the pictures stay as hiding left them.
    Place("Sock", "Bowl");
    EXPECT_EQ(bowl->currentItem.Get(), Item("Sock"));
    EXPECT_FALSE(icon->sceneObject()->ActiveSelf());
    EXPECT_TRUE(Active("PoseBe/Bowl/Default"));
    EXPECT_FALSE(Active("PoseBe/Bowl/Pear"));
    SecondsUntil([&] { return !board->isBlocked; });

    // The pear has a complete pose, so the slot swaps the default picture for it and needs no
    // icon. It is also the only slot's target, which wins the level.
    Place("Pear", "Bowl");
    EXPECT_TRUE(Active("PoseBe/Bowl/Pear"));
    EXPECT_FALSE(Active("PoseBe/Bowl/Default"));
    EXPECT_FALSE(icon->sceneObject()->ActiveSelf());
    EXPECT_TRUE(board->winGame());
}

TEST_F(LevelBoardTest, UnlockingASpecialItemWithoutASpecialSlotLogsAndLeavesTheSlots) {
    Level* board = LoadBoard(kBowlLevel, 5);
    ItemInGame* key = Item("Key");
    EXPECT_FALSE(key->isUnlocked);
    RewardedVideoRig ads(engine);
    ASSERT_TRUE(ads.Ready());
    LogCapture log;
    // The key is still locked, so this drag leads to the video instead of a placement, and the
    // bowl is expected to be empty afterwards.
    Drag(ButtonOf(key), SlotAt(Slot("Bowl")));
    ASSERT_TRUE(ads.Watch(true));
    EXPECT_TRUE(key->isUnlocked);
    EXPECT_TRUE(log.Contains("MISSING SPECIAL SLOT", LogLevel::Error));
    // With no special slot to switch to, the ordinary slots must stay, or the level could no
    // longer be played.
    EXPECT_TRUE(Slot("Bowl")->sceneObject()->ActiveSelf());
    EXPECT_TRUE(Slot("Bowl")->isEmpty());
    // No hint steps: asking for one logs and shows nothing.
    board->ShowHint();
    EXPECT_TRUE(log.Contains("THIS LEVEL IS NOT HAVE ANY HINT STEPS", LogLevel::Error));
    EXPECT_FALSE(board->isShowingHint);
}

// Every level of the assets plays to its win screen through the pointer: each slot gets its own item
// from the bar (items that turn into others first), and a special level through its video.
TEST_F(LevelBoardTest, EveryLevelCanBeWonThroughThePointer) {
    // Created before the loop and used for every special level, so it has to survive the change
    // from one level to the next.
    RewardedVideoRig ads(engine);
    ASSERT_TRUE(ads.Ready());
    for (int n = 1; n <= 10; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        Level* board = LoadLevel(n);
        ASSERT_TRUE(board);
        // The slots that decide this level: the special one alone where it exists, otherwise all
        // of them.
        std::vector<ItemInGameSlot*> goals;
        if (ItemInGameSlot* special = board->specialSlot.Get()) {
            Press(ButtonOf(special->targetItem.Get()));  // the video unlocks it
            Release(ButtonOf(special->targetItem.Get()));
            ASSERT_TRUE(ads.Watch(true));
            ASSERT_TRUE(board->isUseSpecialSlot);
            // Lets the newly shown slot start before the drag below.
            engine.RunFrames(1);
            goals.push_back(special);
        } else {
            for (const auto& s : board->slots) goals.push_back(s.Get());
        }
        // Several passes, because an item may not be in the bar yet. In level 6 the bread gets its
        // button only when the dough is in the oven: if the basket's slot comes first, pass one
        // skips it and pass two fills it. Three passes also keep a level that cannot be won from
        // looping forever.
        for (int pass = 0; pass < 3 && !board->winGame(); ++pass)
            for (ItemInGameSlot* slot : goals) {
                ItemInGame* target = slot->targetItem.Get();
                // Skips a slot that is already right, an item with no button, and an item whose
                // button now shows a different one; in the last case the drag would pick up the
                // wrong item.
                if (slot->True() || !target->itemInGameUI || target->itemInGameUI->item != target) continue;
                Drag(ButtonOf(target), SlotAt(slot));
                // A displaced or swapped item blocks the board for a moment, and the next drag
                // would be lost if it started then.
                SecondsUntil([&] { return !board->isBlocked; });
            }
        ASSERT_TRUE(board->winGame());
        // The screen's counter runs on across levels, so after level n it must stand at exactly n.
        // The limit of 5 s leaves room for the 3.5 s from the winning placement to the screen.
        EXPECT_GE(SecondsUntil([&] { return winScreen->opens == n; }, 5.0), 0.0);
        EXPECT_TRUE(board->isWin);
    }
}

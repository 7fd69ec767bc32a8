// The rooms in the real main scene, in process on the fixed step: the room screen's cells and lists,
// the room scenes' character, floor coins and pet, and the vehicle list.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "core/LocalStorage.h"
#include "core/SoundController.h"
#include "game/GameController.h"
#include "meta/Room.h"
#include "meta/RoomCellView.h"
#include "meta/RoomCoinCollision.h"
#include "meta/RoomItem.h"
#include "meta/RoomPopup.h"
#include "meta/RoomShopPopup.h"
#include "meta/ShopCoinPopup.h"
#include "meta/ShopVehicleItem.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/Resources.h"
#include "platform/content/Template.h"
#include "platform/input/Pointer.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/sdk/EventLog.h"
#include "platform/sdk/ShownVideo.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/storage/SettingsStore.h"
#include "platform/time/Clock.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/PageView.h"
#include "platform/ui/UIPointerDispatcher.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/support/TempFolder.h"
#include "ui/MainMenu.h"
#include "ui/UIController.h"
#include "ui/Win.h"

namespace {

// Loads the real main scene into its own engine, with a settings store in a temporary folder, a
// set clock and silent audio, and plays the room screen through it. A test first calls Start or
// StartOpen, which fill `ui` and `rooms`, and then Open to choose a room. Actions go either
// straight to the click handlers or through simulated pointer input; results are read from the
// popup's lists, the room and LocalStorage. The current store and the controllers' instances are
// global, so TearDown has to clear up after each test.
class RoomsTest : public ::testing::Test {
  protected:
    // The main scene past its loading screen; `before` sets up the stored state first.
    void Start(const std::function<void()>& before = {}) {
        AudioDevice::PreferSilent(true);
        ASSERT_TRUE(store.Open(dir.Path()));
        store.MakeCurrent();
        Clock::Inject(DateTime(2027, 1, 1, 10, 0, 0));
        // The stored state is written between making the store current, which LocalStorage needs,
        // and instantiating the scene, whose components read that state as they start.
        if (before) before();
        auto scene = Resources::LoadTemplate("Scenes/Main");
        ASSERT_TRUE(scene);
        scene->InstantiateScene();
        ui = UIController::Instance.Get();
        // A failure here returns from Start but not from the calling test, which then finds `ui`
        // or `rooms` still null.
        ASSERT_TRUE(ui && ui->roomPopup && ui->roomShopPopup);
        rooms = ui->roomPopup.Get();
        engine.Advance(7.5);
    }
    // A player past level 70 with coins, whose three rooms are open.
    void StartOpen(int coins = 0) {
        Start([coins] {
            // Level 70 lies past what rooms 2 and 3 ask for; at level 29 both are still closed.
            // Room 1 is opened by its own flag on the next line.
            LocalStorage::SetLastLevel(70);
            LocalStorage::SetOpenRoomAtLV5(true);
            LocalStorage::SetCoin(coins);
        });
    }
    void TearDown() override {
        // The scene goes first, so that components still have a current store while they are
        // removed. The store is then withdrawn, since it is a member of this fixture and the
        // global reference must not outlive it.
        engine.GetScene().Clear();
        SettingsStore::ClearCurrent();
    }

    Room* Open(int id) {
        // OnOpen shows the room named by RoomOpenID, so the ID has to be set before it. The result
        // is null when the room cannot be loaded, which is why callers assert it.
        rooms->RoomOpenID = id;
        rooms->OnOpen();
        engine.RunFrames(2);  // the room's Start
        return rooms->CurrentRoom();
    }
    // Finds a cell by its object's name over all the rooms, not just the one shown. An unknown
    // name records a failure and gives null, so names used in the tests must exist in the scene.
    RoomCellView* Cell(const std::string& itemName) {
        for (const Ref<RoomCellView>& c : rooms->roomsCellView)
            if (c && c->sceneObject()->name == itemName) return c.Get();
        ADD_FAILURE() << "no cell " << itemName;
        return nullptr;
    }
    // The item standing in the room, as opposed to Cell, which gives its entry in the list; the
    // two share their object name.
    static RoomItem* Item(Room* room, const std::string& name) {
        for (const Ref<RoomItem>& i : room->items)
            if (i && i->sceneObject()->name == name) return i.Get();
        ADD_FAILURE() << "no item " << name;
        return nullptr;
    }
    // Looks at the object's own flag only: one switched on under a hidden parent still counts as
    // shown, and an empty reference counts as hidden.
    static bool Shown(const Ref<SceneObject>& o) { return o && o->ActiveSelf(); }
    // A tap where a world point is drawn.
    void TapWorld(const glm::vec3& world) {
        const glm::vec3 s = Camera::Main()->WorldToScreen(world);
        TapScreen(s.x, s.y);
    }
    // Press and release each get a frame of their own, so the game sees a button go down and come
    // up, at one spot and therefore without a drag.
    void TapScreen(float x, float y) {
        Pointer::Press(x, y);
        engine.RunFrames(1);
        Pointer::Release(x, y);
        engine.RunFrames(1);
    }
    // The name of the animation on track 0, or an empty string when there is no character, no rig
    // or nothing playing.
    static std::string PlayerAnim(Room* room) {
        AnimationState* state = room->Player ? room->Player->AnimationState() : nullptr;
        auto entry = state ? state->GetCurrent(0) : nullptr;
        return entry ? entry->AnimationName() : std::string();
    }
    bool SelectPlayed() { return Played(&SoundController::selectItem); }
    // The member pointer names which of the controller's clips to look for, so one search serves
    // several sounds. It sees only one-shots that are still playing and compares the clip objects
    // themselves, not their names.
    bool Played(std::shared_ptr<AudioClip> SoundController::*which) {
        SoundController* s = SoundController::Instance.Get();
        if (!s || !s->audioSource) return false;
        for (const auto& clip : s->audioSource->PlayingOneShots())
            if (clip == s->*which) return true;
        return false;
    }
    ShownVideo* WaitForVideo() {
        // A video may take some frames to appear, so this waits up to 600 of them. The result is
        // null if none came, which callers assert against.
        for (int i = 0; i < 600 && !ShownVideo::Current(); ++i) engine.RunFrames(1);
        return ShownVideo::Current();
    }

    // Members are destroyed in reverse order: the engine first, then the store, and the folder
    // that the store writes to last.
    TempFolder dir;
    SettingsStore store;
    Engine engine;
    UIController* ui = nullptr;
    RoomPopup* rooms = nullptr;
};

TEST_F(RoomsTest, FreshInstallShowsDefaultsPlacedBonusUnlockedTheRestLockedAndSetsUpOnce) {
    // The capture has to exist before Start, because the set-up message is logged while the scene
    // loads.
    LogCapture log;
    Start();
    EXPECT_EQ(log.Count("First Room Setup"), 1);
    int defaults = 0, bonus = 0, locked = 0;
    for (const Ref<RoomCellView>& ref : rooms->roomsCellView) {
        RoomCellView* c = ref.Get();
        const std::string name = c->sceneObject()->name;
        const Image* image = c->image.Get();
        // Being a default is asked first, so a default cell is judged as placed whatever its
        // unlock type says.
        if (c->IsDefault) {
            ++defaults;
            EXPECT_TRUE(Shown(c->currentObj)) << name;
            EXPECT_EQ(image->sprite, c->currentSprite) << name;
        } else if (c->UnlockType == RoomUnlockType::Bonus) {
            ++bonus;
            EXPECT_EQ(image->sprite, c->unlockSprite) << name;
            EXPECT_FALSE(Shown(c->lockObj) || Shown(c->currentObj) || Shown(c->coinObj) || Shown(c->videoObj))
                << name;
        } else {
            ++locked;
            EXPECT_EQ(image->sprite, c->lockSprite) << name;
            EXPECT_TRUE(Shown(c->lockObj)) << name;
            // Each price sign must match the unlock type exactly: a coin cell shows the coins and
            // not the video, and a video cell the reverse.
            EXPECT_EQ(Shown(c->coinObj), c->UnlockType == RoomUnlockType::Coin) << name;
            EXPECT_EQ(Shown(c->videoObj), c->UnlockType == RoomUnlockType::Video) << name;
        }
    }
    // Without these counts the loop would also pass if the scene held no cell of one of the three
    // kinds.
    EXPECT_GT(defaults, 0);
    EXPECT_GT(bonus, 0);
    EXPECT_GT(locked, 0);
    // The next start reads the stored lists.
    const auto actives = rooms->ListRoomActives;
    // A second capture, so that the message of the first start is not counted again. The list was
    // copied just before, as InitializeData fills the popup's own one anew.
    LogCapture again;
    rooms->InitializeData();
    EXPECT_EQ(again.Count("First Room Setup"), 0);
    EXPECT_EQ(rooms->ListRoomActives, actives);
    EXPECT_EQ(LocalStorage::GetCurrentRoomActives(), actives);
}

TEST_F(RoomsTest, PlacingAnUnlockedItemKeepsOnePerGroupInThatRoomOnly) {
    StartOpen();
    Room* room = Open(1);
    ASSERT_TRUE(room);
    // Items placed in the other two rooms; placing something in room 1 must leave them where they
    // are.
    const std::vector<int> otherRooms = {Cell("Bathtub_White")->CellID, Cell("Bed_Pink")->CellID};
    RoomCellView* armchair = Cell("Armchair");
    armchair->OnCellClick();
    const auto& actives = rooms->ListRoomActives;
    // Counting instead of searching also rules out a duplicate: the armchair is in the list
    // exactly once, and the sofa it replaces not at all.
    EXPECT_EQ(std::count(actives.begin(), actives.end(), armchair->CellID), 1);
    EXPECT_EQ(std::count(actives.begin(), actives.end(), Cell("Sofa_Red")->CellID), 0);
    for (int id : otherRooms) EXPECT_EQ(std::count(actives.begin(), actives.end(), id), 1);
    EXPECT_TRUE(Item(room, "Armchair")->sceneObject()->ActiveSelf());
    EXPECT_FALSE(Item(room, "Sofa_Red")->sceneObject()->ActiveSelf());
    EXPECT_EQ(LocalStorage::GetCurrentRoomActives(), actives);
    // A cell of another room than the one shown changes nothing.
    rooms->ChangeItemOfRoom(Cell("Garland"), true);
    EXPECT_EQ(LocalStorage::GetCurrentRoomActives(), actives);
}

TEST_F(RoomsTest, APlacedCellDoesNothingAndIsSilent) {
    StartOpen(500);
    ASSERT_TRUE(Open(1));
    const auto actives = rooms->ListRoomActives;
    // Lets half a second or so of frames go by, since SelectPlayed would also find a select sound
    // still ringing from before the click.
    engine.RunFrames(30);
    Cell("Sofa_Red")->OnCellClick();
    EXPECT_FALSE(SelectPlayed());
    EXPECT_EQ(rooms->ListRoomActives, actives);
    EXPECT_EQ(LocalStorage::Coin(), 500);
    // The counter-check: the same probe does hear the sound of a cell that reacts, so the silence
    // above means something.
    Cell("Armchair")->OnCellClick();
    EXPECT_TRUE(SelectPlayed()) << "an unlocked cell plays the sound";
}

// The cells of the shown group sit on a page view: a drag across them turns the page with its sound
// and taps no cell; the page settles back, being the only one shown.
TEST_F(RoomsTest, DraggingAcrossTheCellsPlaysThePageSoundAndTapsNoCell) {
    UIPointerDispatcher::Install(engine);
    StartOpen(500);
    ASSERT_TRUE(Open(1));
    SceneObject* pages = rooms->room1Tab->FindChild("Pages");
    PageView* view = pages ? pages->GetComponent<PageView>() : nullptr;
    ASSERT_TRUE(view);
    RoomCellView* cell = nullptr;
    // Being active in the hierarchy matters here, as a cell of a hidden group has no place on
    // screen to press. With no break in the loop, the last visible cell is taken.
    for (const Ref<RoomCellView>& c : rooms->roomsCellView)
        if (c && c->RoomID == 1 && c->sceneObject()->ActiveInHierarchy()) cell = c.Get();
    ASSERT_TRUE(cell);
    engine.RunFrames(30);
    const auto actives = rooms->ListRoomActives;
    const glm::vec2 at = cell->sceneObject()->GetComponent<RectTransform>()->ScreenCentre();
    Pointer::Press(at.x, at.y);
    engine.RunFrames(1);
    // The offsets count from the press point, not from each other, so the pointer ends 200 to the
    // left. Each step gets a frame, which makes it a movement and not a jump.
    for (float dx : {-40.0f, -120.0f, -200.0f}) {
        Pointer::Move(at.x + dx, at.y);
        engine.RunFrames(1);
    }
    // Dragging is asked while the pointer is still down; after the release there is no drag left
    // to see.
    EXPECT_TRUE(view->IsDragging());
    EXPECT_TRUE(Played(&SoundController::scrollPage));
    Pointer::Release(at.x - 200.0f, at.y);
    engine.RunFrames(30);
    EXPECT_EQ(view->CurrentPage(), 0);
    EXPECT_EQ(rooms->ListRoomActives, actives) << "a drag is no tap";
    EXPECT_FALSE(SelectPlayed());
}

TEST_F(RoomsTest, CoinCellsBuyFromTwoHundredElseOpenTheCoinShop) {
    StartOpen(199);
    ASSERT_TRUE(Open(1));
    RoomCellView* sofa = Cell("Sofa_Blue");
    // With 199 coins the player is one short of the price, so the tap leads to the coin shop and
    // neither coins nor lists may change.
    sofa->OnCellClick();
    EXPECT_TRUE(ui->shopCoinPopup->isOpen);
    EXPECT_FALSE(rooms->IsUnlocked(sofa->CellID));
    EXPECT_EQ(LocalStorage::Coin(), 199);
    ui->shopCoinPopup->OnClose();
    engine.Advance(1.0);
    LocalStorage::SetCoin(200);
    // Counted only after the coins are set to 200, so that the write of SetCoin stays out of the
    // sum.
    const uint64_t writes = store.FileTransactions();
    sofa->OnCellClick();
    EXPECT_EQ(store.FileTransactions() - writes, 1u) << "the coins and the item land in one write";
    EXPECT_EQ(LocalStorage::Coin(), 0);
    EXPECT_TRUE(rooms->IsUnlocked(sofa->CellID));
    // A bought item is also placed at once, not just unlocked.
    EXPECT_TRUE(rooms->IsActive(sofa->CellID));
    EXPECT_EQ(EventLog::Read(AnalyticsSink::kFile).back()["name"], "Room_Buy_Sofa");
}

TEST_F(RoomsTest, AVideoCellSendsItsEventAtTheTapAndUnlocksOnlyWhenWatched) {
    StartOpen();
    ASSERT_TRUE(Open(1));
    RoomCellView* shelf = Cell("Shelf_Plants");
    // The skipped video has to come first: once one is completed the cell stays unlocked, and
    // there would be nothing left to refuse.
    for (bool complete : {false, true}) {
        shelf->OnCellClick();
        engine.RunFrames(1);  // analytics events leave from the services' queue, in the next frame
        std::string last;     // the last one the game sent (ad revenue reports aside)
        for (const auto& e : EventLog::Read(AnalyticsSink::kFile))
            if (e["name"] != "ad_impression") last = e["name"];
        EXPECT_EQ(last, "Room_Buy_Shelf");
        ShownVideo* video = WaitForVideo();
        ASSERT_TRUE(video);
        // The video is on screen but not finished, so the item must still be locked at this point.
        EXPECT_FALSE(rooms->IsUnlocked(shelf->CellID));
        if (complete)
            video->Complete();
        else
            video->Skip();
        engine.RunFrames(3);
        EXPECT_EQ(rooms->IsUnlocked(shelf->CellID), complete);
        EXPECT_EQ(rooms->IsActive(shelf->CellID), complete);
        engine.Advance(2.0);
    }
}

TEST_F(RoomsTest, BadgeCountsRoomOneBelowLevelThirtyAndEveryRoomFrom) {
    StartOpen();
    // Every item of room 1 unlocked, the others not.
    for (const Ref<RoomCellView>& c : rooms->roomsCellView)
        if (c->RoomID == 1 && !rooms->IsUnlocked(c->CellID)) rooms->ListRoomUnlocks.push_back(c->CellID);
    SceneObject* badge = rooms->btnNotification.Get();
    ASSERT_TRUE(badge);
    // With room 1 complete, just the last case shows the badge. At level 29 the locked items of
    // the other rooms do not count, whatever the coins, and at level 30 with 249 coins one coin is
    // lacking.
    struct Case {
        int lastLevel, coins;
        bool badge;
    } cases[] = {{29, 249, false}, {29, 250, false}, {30, 249, false}, {30, 250, true}};
    for (const Case& c : cases) {
        LocalStorage::SetLastLevel(c.lastLevel);
        // The coins are handed in as an argument, so the cases need not change the stored amount.
        rooms->CheckNotifitaion(c.coins);
        EXPECT_EQ(badge->ActiveSelf(), c.badge) << c.lastLevel << " " << c.coins;
    }
    // The blue sofa is surely in the list, because the loop above unlocked all of room 1; erase
    // needs that, as it must not be given the end of the list.
    rooms->ListRoomUnlocks.erase(
        std::find(rooms->ListRoomUnlocks.begin(), rooms->ListRoomUnlocks.end(), Cell("Sofa_Blue")->CellID));
    LocalStorage::SetLastLevel(29);
    rooms->CheckNotifitaion(250);
    EXPECT_TRUE(badge->ActiveSelf()) << "a locked item of room 1 counts below level 30";
}

TEST_F(RoomsTest, ArrowsWalkTheRoomsAndDoNothingAtTheEnds) {
    StartOpen();
    Room* first = Open(1);
    ASSERT_TRUE(first);
    EXPECT_FALSE(Shown(rooms->leftButton));
    // The handler is called directly, since a hidden arrow cannot be tapped; it has to hold at the
    // first room by itself.
    rooms->OnLeftButtonClick();
    EXPECT_EQ(rooms->CurrentRoom(), first);
    rooms->OnRightButtonClick();
    rooms->OnRightButtonClick();
    Room* third = rooms->CurrentRoom();
    ASSERT_TRUE(third);
    EXPECT_EQ(third->ID, 3);
    EXPECT_EQ(rooms->roomTittleText->text, "BEDROOM");
    EXPECT_TRUE(Shown(rooms->room3Tab));
    EXPECT_FALSE(Shown(rooms->rightButton));
    rooms->OnRightButtonClick();
    // Comparing the pointer shows that the same room object stayed, where a reload of room 3 would
    // have made another one.
    EXPECT_EQ(rooms->CurrentRoom(), third);
    // A room that cannot be loaded: no room, and the title and arrows stay.
    LogCapture log;
    // Called from room 3, so the title and the left arrow checked below are those left over from
    // it.
    rooms->ChangeRoom(7);
    EXPECT_FALSE(rooms->CurrentRoom());
    EXPECT_EQ(rooms->roomTittleText->text, "BEDROOM");
    EXPECT_TRUE(Shown(rooms->leftButton));
    EXPECT_TRUE(log.Contains("Room/Room_7"));
}

TEST_F(RoomsTest, OpenedFromTheWinScreenClosingReturnsToItWithTheLevelBehind) {
    StartOpen();
    GameController* gc = GameController::Instance;
    ASSERT_TRUE(gc->currentLevelPrefab);
    // Builds the state after a won level by hand: menu hidden, win screen on. It must stand before
    // Open, because opening is when the popup notes where it came from and hides the win screen.
    ui->mainMenu->container->SetActive(false);
    ui->win->sceneObject()->SetActive(true);
    ui->win->container->SetActive(true);
    LogCapture log;
    ASSERT_TRUE(Open(1));
    EXPECT_TRUE(log.Contains("Open Room from Win"));
    EXPECT_FALSE(ui->win->container->ActiveSelf());
    // The level counts as hidden if it or a parent is switched off, hence the check through the
    // hierarchy and not of its own flag.
    EXPECT_FALSE(gc->currentLevelPrefab->ActiveInHierarchy());
    rooms->OnClickClose();
    engine.RunFrames(1);
    EXPECT_TRUE(ui->win->container->ActiveSelf());
    EXPECT_TRUE(gc->currentLevelPrefab->ActiveInHierarchy());
    EXPECT_FALSE(rooms->currentRoomPrefab);
}

TEST_F(RoomsTest, FloorCoinsComeOneEveryFiveMinutesUpToTwenty) {
    StartOpen();
    Room* room = Open(1);
    ASSERT_TRUE(room);
    EXPECT_EQ(room->CoinsOnFloor(), 0) << "the first visit stores the claim time";
    // The minutes add up from step to step: 4.9 gives none, 5.0 the first coin, 100 gives 100 / 5
    // = 20, and ten more hours add nothing to the full floor.
    struct Step {
        double minutes;
        int coins;
    } steps[] = {{4.9, 0}, {0.1, 1}, {95, 20}, {600, 20}};
    for (const Step& s : steps) {
        Clock::Advance(s.minutes * 60.0);
        // Called by hand so that the count can be read right after the clock moves. CoinsOnFloor
        // is the total, so a further call must add only the coins that are due.
        room->GenerateCoinIcon();
        EXPECT_EQ(room->CoinsOnFloor(), s.coins) << s.minutes;
    }
}

TEST_F(RoomsTest, WalkingOverACoinPicksItUpAndRestartsTheCount) {
    StartOpen(10);
    Room* room = Open(1);
    ASSERT_TRUE(room);
    // Fifteen minutes at one coin every five make the three coins that the loop below starts from.
    Clock::Advance(15 * 60.0);
    room->GenerateCoinIcon();
    ASSERT_EQ(room->CoinsOnFloor(), 3);
    SceneObject* player = room->Player->sceneObject();
    SceneObject* mc = player->FindChild("MC");
    ASSERT_TRUE(mc);
    for (int picked = 1; picked <= 2; ++picked) {
        // A walk still under way would carry the character off the coin before the touch is
        // noticed.
        room->StopRoutine(room->coMoving);
        RoomCoinCollision* coin = nullptr;
        // Picked coins are passed over by their flag, as one may still be a child of the room when
        // the next round looks for a coin.
        for (const auto& o : room->sceneObject()->Children())
            if (RoomCoinCollision* c = o->GetComponent<RoomCoinCollision>(); c && !c->claimed) coin = c;
        ASSERT_TRUE(coin);
        // It is the child MC that has to lie on the coin, so its local offset is taken off the
        // position given to the character.
        player->transform.SetPosition(coin->sceneObject()->transform.Position() -
                                      mc->transform.localPosition);
        engine.RunFrames(2);
        EXPECT_EQ(room->CoinsOnFloor(), 3 - picked);
        EXPECT_EQ(LocalStorage::Coin(), 10 + picked);
        // Each pick-up stores the present time as the last claim, which is what the count of new
        // coins starts from.
        EXPECT_NEAR(Clock::Now().SecondsSince(LocalStorage::RoomCoinLastClaimed()), 0.0, 1.0);
        // Stepping away makes the next round begin without a touch, so each round picks exactly
        // one coin.
        player->transform.SetPosition(glm::vec3(-4.5f, 6.0f, 0.0f));  // off the floor
        engine.RunFrames(1);
    }
    room->GenerateCoinIcon();
    // Two of the three coins are gone and the five minutes have just begun again, so the one left
    // over stays alone.
    EXPECT_EQ(room->CoinsOnFloor(), 1) << "no new coin right after a pick-up";
}

TEST_F(RoomsTest, TappingFocusItemsPlainItemsAndTheFloor) {
    StartOpen();
    Room* room = Open(1);
    ASSERT_TRUE(room);
    RoomItem* sofa = Item(room, "Sofa_Red");
    RoomItem* painting = Item(room, "Painting");
    TapWorld(sofa->sceneObject()->transform.Position());
    EXPECT_EQ(room->currentItem(), sofa);
    // Time enough to walk to the sofa and settle there; the state is then none, neither idle nor
    // moving.
    engine.Advance(8.0);
    EXPECT_EQ(room->player_state, playerState::none);
    // Kept to be compared exactly after the next two taps: even a small shift would mean that the
    // character got up.
    const glm::vec3 seated = room->Player->sceneObject()->transform.Position();
    TapWorld(sofa->sceneObject()->transform.Position());      // again: nothing
    TapWorld(painting->sceneObject()->transform.Position());  // a plain item keeps the focus
    engine.Advance(0.5);
    EXPECT_EQ(room->currentItem(), sofa);
    EXPECT_EQ(room->player_state, playerState::none);
    EXPECT_EQ(room->Player->sceneObject()->transform.Position(), seated);
    TapWorld(glm::vec3(2.0f, -1.0f, 0.0f));  // the floor
    EXPECT_EQ(room->currentItem(), nullptr);
    // The tap on the floor drops the focus and starts the walk at once, before any further time
    // passes.
    EXPECT_EQ(room->player_state, playerState::move);
    engine.Advance(8.0);
    EXPECT_EQ(room->player_state, playerState::idle);
    EXPECT_NEAR(room->Player->sceneObject()->transform.Position().x, 2.0f, 0.02f);
}

TEST_F(RoomsTest, ATapOverAButtonDoesNotMoveTheCharacter) {
    StartOpen();
    Room* room = Open(1);
    ASSERT_TRUE(room);
    // Stops any walk begun on opening and sets the state by hand, so that a walk seen after the
    // tap can only have come from later.
    room->StopRoutine(room->coMoving);
    room->player_state = playerState::idle;
    // The vehicle button sits over the floor.
    RectTransform* button =
        ui->canvas->sceneObject()->FindChild("Rooms/Container/BtnVehicle")->GetComponent<RectTransform>();
    ASSERT_TRUE(button);
    const glm::vec2 p = button->ScreenCentre();
    TapScreen(p.x, p.y);
    EXPECT_EQ(room->player_state, playerState::idle);
    // The state alone could miss a walk just begun, so the routine itself is checked too.
    EXPECT_FALSE(room->coMoving.IsRunning());
}

TEST_F(RoomsTest, AClosedRoomShowsItsPanelAndRunsNoCharacterNorCoins) {
    Start([] { LocalStorage::SetLastLevel(29); });
    Clock::Advance(3600.0);
    // The panel is a pointer to a member of the popup, so one loop can check a different panel for
    // each room.
    struct Case {
        int room;
        Ref<SceneObject> RoomPopup::*panel;
    } cases[] = {{2, &RoomPopup::unlockLv30}, {3, &RoomPopup::unlockLv60}};
    for (const Case& c : cases) {
        Room* room = Open(c.room);
        // A closed room is loaded all the same: Open gives a room object, but its container is off
        // and nothing in it runs.
        ASSERT_TRUE(room);
        EXPECT_TRUE(Shown(rooms->*c.panel)) << c.room;
        EXPECT_FALSE(room->container->ActiveSelf());
        EXPECT_FALSE(room->IsOpen());
        EXPECT_FALSE(room->coMoving.IsRunning());
        // Eleven seconds of frames give a timer or a walk the chance to start, so the empty floor
        // is not just a matter of reading too early.
        engine.Advance(11.0);
        EXPECT_EQ(room->CoinsOnFloor(), 0);
        EXPECT_FALSE(Shown(rooms->room1Tab) || Shown(rooms->room2Tab) || Shown(rooms->room3Tab));
        rooms->OnClose();
    }
    // Room 1 opens once the player is past level 5.
    Room* first = Open(1);
    ASSERT_TRUE(first);
    // This test sets nothing but the level, and 29 is enough for room 1 without the flag that
    // StartOpen stores.
    EXPECT_TRUE(first->IsOpen());
    EXPECT_FALSE(Shown(rooms->unlockLv5));
}

TEST_F(RoomsTest, VehicleZeroIsFreeAndChosenAndAnUnwatchedVideoLeavesAVehicleLocked) {
    Start();
    RoomShopPopup* list = ui->roomShopPopup.Get();
    // The fixed size also covers the access to index 1 further down.
    ASSERT_EQ(list->ShopVehicleItems.size(), 5u);
    EXPECT_EQ(ShopVehicleItem::LoadItemStatus(0), 1);
    EXPECT_EQ(LocalStorage::CurrentVehicleActive(), 0);
    ShopVehicleItem* first = list->CurrentVehicle();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->VehicleID, 0);
    EXPECT_TRUE(Shown(first->useIcon));
    ShopVehicleItem* scooter = list->ShopVehicleItems[1].Get();
    EXPECT_TRUE(Shown(scooter->lockIcon));
    // Skipped first, then completed: the scooter must stay locked with vehicle 0 in use after the
    // first round, and be unlocked and chosen, as vehicle 1, after the second.
    for (bool complete : {false, true}) {
        scooter->OnclickItemInShop();
        ShownVideo* video = WaitForVideo();
        ASSERT_TRUE(video);
        if (complete)
            video->Complete();
        else
            video->Skip();
        engine.RunFrames(3);
        EXPECT_EQ(scooter->isUnlocked(), complete);
        EXPECT_EQ(LocalStorage::CurrentVehicleActive(), complete ? 1 : 0);
        EXPECT_EQ(Shown(scooter->lockIcon), !complete);
        engine.Advance(2.0);
    }
}

TEST_F(RoomsTest, AVehicleChangeWhileAsleepKeepsSleepingAndTheNextMoveRidesIt) {
    StartOpen();
    Room* room = Open(1);
    ASSERT_TRUE(room);
    if (!room->Player->AnimationState()) GTEST_SKIP() << "no character rig";
    // The sleep is set up by hand: the walk is stopped first, or it would soon replace the
    // animation and the state set on the next two lines.
    room->StopRoutine(room->coMoving);
    room->PlayPlayerAnim(room->sleepAnim, true);
    room->player_state = playerState::sleep;
    ShopVehicleItem* scooter = ui->roomShopPopup->ShopVehicleItems[1].Get();
    // Status 1 marks the scooter as unlocked, so the click below chooses it straight away and
    // brings up no video.
    scooter->SaveItemStatus(1);
    scooter->OnclickItemInShop();
    engine.Advance(0.1);
    EXPECT_EQ(PlayerAnim(room), room->sleepAnim);
    TapWorld(glm::vec3(2.0f, -1.0f, 0.0f));
    // The new vehicle shows in the moving animation as soon as the walk starts, and in its idle
    // one after eight seconds, when the character has arrived.
    EXPECT_EQ(PlayerAnim(room), scooter->MoveAnim);
    engine.Advance(8.0);
    EXPECT_EQ(PlayerAnim(room), scooter->IdleAnim);
}

}  // namespace

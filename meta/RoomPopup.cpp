/*
 * Runs the room screen and keeps the two id lists that say which furniture is placed and which is
 * unlocked. OnOpen notes the screen it came from, hides it and calls ChangeRoom; OnClose destroys
 * the room and brings that screen back. ChangeItemOfRoom updates both lists, saves them and passes
 * the change to the shown room. Cells and furniture read the lists through Current, so a changed
 * list shows only after UpdateAllCells and, for the room, ChangeItem. InitializeData has to fill
 * the lists before a room is opened.
 */
#include "meta/RoomPopup.h"

#include <algorithm>
#include <string>

#include "core/LocalStorage.h"
#include "core/SoundController.h"
#include "game/GameController.h"
#include "meta/Room.h"
#include "meta/RoomCellView.h"
#include "meta/RoomGroupCellView.h"
#include "platform/content/Resources.h"
#include "platform/content/Template.h"
#include "platform/content/TypeRegistry.h"
#include "platform/i18n/Message.h"
#include "platform/log/Log.h"
#include "platform/render/Renderer2D.h"
#include "platform/scene/SceneObject.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIFades.h"
#include "ui/BaseUI.h"
#include "ui/CoinContainer.h"
#include "ui/GamePlay.h"
#include "ui/MainMenu.h"
#include "ui/UIController.h"
#include "ui/Win.h"

namespace {
const Message kLivingRoom("LIVING ROOM", "Scenes/Main:Canvas/Rooms/Container/TopBar/Title");
const Message kBathroom("BATHROOM", "Scenes/Main:Canvas/Rooms/Container/TopBar/Title");
const Message kBedroom("BEDROOM", "Scenes/Main:Canvas/Rooms/Container/TopBar/Title");
}  // namespace

void RoomPopup::Describe(TypeBuilder<RoomPopup>& t) {
    t.Field("_container", &RoomPopup::_container)
        .Field("roomParent", &RoomPopup::roomParent)
        .Field("levelParent", &RoomPopup::levelParent)
        .Field("btnNotification", &RoomPopup::btnNotification)
        .Field("roomTittleText", &RoomPopup::roomTittleText)
        .Field("unlockLv5", &RoomPopup::unlockLv5)
        .Field("unlockLv30", &RoomPopup::unlockLv30)
        .Field("unlockLv60", &RoomPopup::unlockLv60)
        .Field("room1Tab", &RoomPopup::room1Tab)
        .Field("room2Tab", &RoomPopup::room2Tab)
        .Field("room3Tab", &RoomPopup::room3Tab)
        .Field("roomGroups", &RoomPopup::roomGroups)
        .Field("roomsCellView", &RoomPopup::roomsCellView)
        .Field("leftButton", &RoomPopup::leftButton)
        .Field("rightButton", &RoomPopup::rightButton)
        .Field("ListRoomActives", &RoomPopup::ListRoomActives)
        .Field("ListRoomUnlocks", &RoomPopup::ListRoomUnlocks)
        .Field("currentRoomPrefab", &RoomPopup::currentRoomPrefab)
        .Field("isOpenFromHome", &RoomPopup::isOpenFromHome)
        .Field("isOpenFromWin", &RoomPopup::isOpenFromWin)
        .Field("isOpenFromGame", &RoomPopup::isOpenFromGame)
        .Field("RoomOpenID", &RoomPopup::RoomOpenID)
        .Field("roomsBuilt", &RoomPopup::roomsBuilt);
    t.Method("InitializeData", &RoomPopup::InitializeData)
        .Method("OnOpen", &RoomPopup::OnOpen)
        .Method("OnClose", &RoomPopup::OnClose)
        .Method("OnClickClose", &RoomPopup::OnClickClose)
        .Method("OnToggleChange", &RoomPopup::OnToggleChange)
        .Method("OnToggleClick", &RoomPopup::OnToggleClick)
        .Method("OnBeginDrag", &RoomPopup::OnBeginDrag)
        .Method("OnLeftButtonClick", &RoomPopup::OnLeftButtonClick)
        .Method("OnRightButtonClick", &RoomPopup::OnRightButtonClick)
        .Method("CheckNotifitaion", &RoomPopup::CheckNotifitaion);
}
SLOTFIT_COMPONENT(RoomPopup);

namespace {

bool Contains(const std::vector<int>& list, int id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

void SetActive(const Ref<SceneObject>& o, bool active) {
    if (SceneObject* obj = o.Get()) obj->SetActive(active);
}

// Asks the container rather than the screen object, since a screen can be hidden through its
// container alone, as OnOpen does with the win screen.
bool ContainerShown(BaseUI* screen) {
    return screen && screen->container && screen->container->ActiveInHierarchy();
}

SoundController* Sounds() {
    return SoundController::Instance.Get();
}

void HideCurrentLevel() {
    if (GameController* gc = GameController::Instance)
        if (SceneObject* level = gc->currentLevelPrefab.Get()) level->SetActive(false);
}

void ShowCurrentLevel() {
    if (GameController* gc = GameController::Instance)
        if (SceneObject* level = gc->currentLevelPrefab.Get()) level->SetActive(true);
}

}  // namespace

RoomPopup* RoomPopup::Current() {
    UIController* ui = UIController::Instance.Get();
    return ui ? ui->roomPopup.Get() : nullptr;
}

Room* RoomPopup::CurrentRoom() const {
    SceneObject* instance = currentRoomPrefab.Get();
    return instance ? instance->GetComponent<Room>() : nullptr;
}

bool RoomPopup::IsActive(int id) const {
    return Contains(ListRoomActives, id);
}

bool RoomPopup::IsUnlocked(int id) const {
    return Contains(ListRoomUnlocks, id);
}

void RoomPopup::InitializeData() {
    // The first setup places and unlocks the default items but only unlocks the Bonus ones: with
    // defaults 1 and 4 and a Bonus item 7, the placed list is 1, 4 and the unlocked list is 1, 4,
    // 7.
    if (LocalStorage::FirstSetupRoom()) {
        ListRoomActives.clear();
        for (const Ref<RoomCellView>& cell : roomsCellView)
            if (cell && cell->IsDefault) ListRoomActives.push_back(cell->CellID);
        LocalStorage::SetListRoomActives(ListRoomActives);
        ListRoomUnlocks = ListRoomActives;
        for (const Ref<RoomCellView>& cell : roomsCellView)
            if (cell && cell->UnlockType == RoomUnlockType::Bonus) ListRoomUnlocks.push_back(cell->CellID);
        LocalStorage::SetListRoomUnlocks(ListRoomUnlocks);
        Log::Info("First Room Setup");
    } else {
        ListRoomActives = LocalStorage::GetCurrentRoomActives();
        ListRoomUnlocks = LocalStorage::GetListRoomUnlocks();
    }
    // Both lists must be filled by now, as this redraws the cells from them.
    OnToggleChange();
    RoomOpenID = 1;
}

void RoomPopup::OnOpen() {
    Log::Info("RoomPopup.OnOpen room " + std::to_string(RoomOpenID));
    sceneObject()->SetActive(true);
    if (CanvasGroup* group = _container.Get()) {
        group->SetAlpha(0.0f);
        UIFades::Fade(*group, 1.0f, kFade);
    }
    SetActive(levelParent, false);
    if (SoundController* s = Sounds()) s->PlayBackgroundSound(s->listMusicShopDecor);
    UIController* ui = UIController::Instance.Get();
    if (ui)
        if (CoinContainer* coins = ui->coinContainer.Get()) coins->Show();

    // The flags outlive a closing, and a leftover one would make OnClose return to the wrong
    // screen.
    isOpenFromHome = isOpenFromWin = isOpenFromGame = false;
    GameController* gc = GameController::Instance;
    SceneObject* level = gc ? gc->currentLevelPrefab.Get() : nullptr;
    // The order of the tests matters: the level can still be active under the win screen, which is
    // why that branch hides it too, so testing the level first would take a win for a running
    // game.
    if (ui && ContainerShown(ui->mainMenu.Get())) {
        isOpenFromHome = true;
        ui->mainMenu->OnClose();
        Log::Info("Open Room from Home");
    } else if (ui && ContainerShown(ui->win.Get())) {
        isOpenFromWin = true;
        ui->win->container->SetActive(false);
        HideCurrentLevel();
        Log::Info("Open Room from Win");
    } else if (level && level->ActiveSelf()) {
        isOpenFromGame = true;
        // Its buttons and caption would show through the room; closing opens it again.
        if (ui && ui->gamePlay) ui->gamePlay->OnClose();
        HideCurrentLevel();
        Log::Info("Open Room from game");
    }
    ChangeRoom(RoomOpenID);
}

void RoomPopup::OnClose() {
    DestroyRoom();
    UIController* ui = UIController::Instance.Get();
    SoundController* s = Sounds();
    // Each branch undoes what OnOpen did for that origin. Coming from home, OnOpen did not touch
    // the level, so it is not shown here either.
    if (isOpenFromHome) {
        if (ui && ui->mainMenu) ui->mainMenu->OnOpen();
        if (s) s->PlayBackgroundSound(s->listMusicMainMenu);
    } else if (isOpenFromWin) {
        if (ui && ui->win && ui->win->container) ui->win->container->SetActive(true);
        ShowCurrentLevel();
        if (s) s->PlayBackgroundSound(s->listMusicGamePlay);
    } else {
        ShowCurrentLevel();
        if (ui && ui->gamePlay) ui->gamePlay->OnOpen();
        if (s) s->PlayBackgroundSound(s->listMusicGamePlay);
    }
    if (s) s->StopCurrentSound();
    sceneObject()->SetActive(false);
    SetActive(levelParent, true);
}

void RoomPopup::OnClickClose() {
    OnClose();
}

void RoomPopup::ChangeRoom(int ID) {
    // The arrows rely on this: at either end they ask for the room already shown, and rebuilding
    // it would restart its character and items.
    if (Room* shown = CurrentRoom(); shown && shown->ID == ID) return;
    const std::string path = kRoomPath + std::to_string(ID);
    // The old room goes before the new one loads, so if the template cannot be loaded CurrentRoom
    // returns null, and the arrows and ChangeItemOfRoom then do nothing.
    DestroyRoom();
    Log::Info(path);
    roomTemplate_ = Resources::LoadTemplate(path);
    SceneObject* instance = roomTemplate_ ? Instantiate(roomTemplate_, roomParent.Get()) : nullptr;
    if (!instance) {
        Log::Error("RoomPopup: no room template " + path);
        return;
    }
    currentRoomPrefab = Ref<SceneObject>(instance);
    if (!CurrentRoom()) Log::Error("RoomPopup: " + path + " has no Room component");
    UpdateAllCells();
    for (const Ref<SceneObject>* tab : {&room1Tab, &room2Tab, &room3Tab}) SetActive(*tab, false);
    // The first and last rooms hide the arrow that leads nowhere; an ID other than 1 or 2 is
    // treated as room 3.
    if (ID == 1) {
        SetActive(room1Tab, true);
        SetActive(leftButton, false);
        SetActive(rightButton, true);
    } else if (ID == 2) {
        SetActive(room2Tab, true);
        SetActive(leftButton, true);
        SetActive(rightButton, true);
    } else {
        SetActive(room3Tab, true);
        SetActive(leftButton, true);
        SetActive(rightButton, false);
    }
    if (Text* title = roomTittleText.Get())
        title->SetText(ID == 1 ? kLivingRoom.english : ID == 2 ? kBathroom.english : kBedroom.english);
    // The room's pictures are made now, under the fade that covers the opening, a slice at a time in a
    // window (the fade waits for the rest).
    Renderer2D::PreparePicturesWithin(GameController::kPictureSlice);
}

void RoomPopup::DestroyRoom() {
    if (SceneObject* instance = currentRoomPrefab.Get()) {
        // Out of the way at once: its coins and character stop touching anything this frame.
        instance->SetActive(false);
        Destroy(instance);
    }
    // Cleared at once, since the object itself may last until the end of the frame and CurrentRoom
    // must not find it.
    currentRoomPrefab.Reset();
    roomTemplate_.reset();
}

void RoomPopup::ChangeItemOfRoom(RoomCellView* item, bool isChoose) {
    Room* room = CurrentRoom();
    // The item's group is looked up in the shown room, so a cell of another room is refused before
    // the lists are touched.
    if (!item || !room || room->ID != item->RoomID) return;
    const int id = item->CellID;
    SettingsStore::Transaction together;  // unlocked and placed land together
    if (!IsUnlocked(id)) {
        ListRoomUnlocks.push_back(id);
        LocalStorage::SetListRoomUnlocks(ListRoomUnlocks);
    }
    // One item per group: if 3, 4 and 5 share a group and 1, 4, 9 are placed, choosing 5 removes 4
    // and gives 1, 9, 5. The check before the push keeps an id from being listed twice, whether or
    // not the room counts the item itself in its group.
    for (int other : room->GetItemsIDInsideGroup(id)) std::erase(ListRoomActives, other);
    if (!IsActive(id)) ListRoomActives.push_back(id);
    LocalStorage::SetListRoomActives(ListRoomActives);
    // Comes after the lists are set, because RoomItem::UpdateItemState decides from them whether
    // an item shows.
    if (isChoose) room->ChangeItem(id);
    UpdateAllCells();
}

void RoomPopup::UpdateAllCells() {
    for (const Ref<RoomCellView>& cell : roomsCellView)
        if (RoomCellView* c = cell.Get()) c->UpdateUI();
}

void RoomPopup::OnToggleChange() {
    for (const Ref<RoomGroupCellView>& group : roomGroups)
        if (RoomGroupCellView* g = group.Get()) g->HandleToggle();
    UpdateAllCells();
}

void RoomPopup::OnToggleClick() {
    if (SoundController* s = Sounds()) s->PlayAudioClip(s->mainButton);
}

void RoomPopup::OnBeginDrag() {
    if (SoundController* s = Sounds()) s->PlayAudioClip(s->scrollPage);
}

void RoomPopup::OnLeftButtonClick() {
    // At room 1 this asks for room 1 again, and ChangeRoom returns at once; the right arrow does
    // the same at room 3.
    if (Room* room = CurrentRoom()) ChangeRoom(std::max(room->ID - 1, 1));
}

void RoomPopup::OnRightButtonClick() {
    if (Room* room = CurrentRoom()) ChangeRoom(std::min(room->ID + 1, 3));
}

// Shows at most one of the level panels. With isShow false all three go off, whichever panel is
// passed.
void RoomPopup::ShowOnly(SceneObject* panel, bool isShow) {
    for (const Ref<SceneObject>* p : {&unlockLv5, &unlockLv30, &unlockLv60})
        if (SceneObject* o = p->Get()) o->SetActive(o == panel && isShow);
    // The tabs are only hidden here; ChangeRoom turns one on again when it builds the next room.
    if (isShow)
        for (const Ref<SceneObject>* tab : {&room1Tab, &room2Tab, &room3Tab}) SetActive(*tab, false);
}

void RoomPopup::ShowHideUnlockLv5(bool isShow) {
    ShowOnly(unlockLv5.Get(), isShow);
}

void RoomPopup::ShowHideUnlockLv30(bool isShow) {
    ShowOnly(unlockLv30.Get(), isShow);
}

void RoomPopup::ShowHideUnlockLv60(bool isShow) {
    ShowOnly(unlockLv60.Get(), isShow);
}

// With a last level of 29 only the cells of room 1 have to be unlocked; from 30 on the cells of
// every room do. Empty references are skipped, so a list without cells counts as all unlocked.
bool RoomPopup::IsUnlockAll() const {
    const bool allRooms = LocalStorage::LastLevel() >= 30;
    for (const Ref<RoomCellView>& cell : roomsCellView) {
        const RoomCellView* c = cell.Get();
        if (!c || (!allRooms && c->RoomID != 1)) continue;
        if (!IsUnlocked(c->CellID)) return false;
    }
    return true;
}

void RoomPopup::CheckNotifitaion(int coin) {
    // The badge needs enough coins, the limit itself included, and something left to unlock. The
    // coin test comes first and spares the walk over the cells when the balance is too low.
    if (SceneObject* badge = btnNotification.Get()) badge->SetActive(coin >= kBadgeCoins && !IsUnlockAll());
}

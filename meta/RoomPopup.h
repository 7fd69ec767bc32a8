// The room screen: one of three rooms furnished by the player, the list of its furniture cells in group
// tabs below it, arrows between the rooms and the panels of rooms still closed by level. Which items are
// placed and which unlocked is kept in two stored integer lists, written back whole on every change.
//
// The room itself (a template "Room/Room_N" with its character, coins and pet) is made under roomParent
// while the screen shows it and destroyed when it closes or another room is shown.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

template <typename T>
class TypeBuilder;
class CanvasGroup;
class Room;
class RoomCellView;
class RoomGroupCellView;
class SceneObject;
class Text;

class RoomPopup : public Component {
  public:
    Ref<CanvasGroup> _container;
    Ref<SceneObject> roomParent;       // where the room instance goes
    Ref<SceneObject> levelParent;      // hidden while the screen is open
    Ref<SceneObject> btnNotification;  // the badge on the menu's room button
    Ref<Text> roomTittleText;
    Ref<SceneObject> unlockLv5;
    Ref<SceneObject> unlockLv30;
    Ref<SceneObject> unlockLv60;
    Ref<SceneObject> room1Tab;
    Ref<SceneObject> room2Tab;
    Ref<SceneObject> room3Tab;
    std::vector<Ref<RoomGroupCellView>> roomGroups;
    std::vector<Ref<RoomCellView>> roomsCellView;  // every cell of all rooms, in content order
    Ref<SceneObject> leftButton;
    Ref<SceneObject> rightButton;
    std::vector<int> ListRoomActives;  // placed items, all rooms, in the order added
    std::vector<int> ListRoomUnlocks;
    Ref<SceneObject> currentRoomPrefab;
    bool isOpenFromHome = false;
    bool isOpenFromWin = false;
    bool isOpenFromGame = false;
    int RoomOpenID = 1;  // the room the next opening shows
    // The game invites into the rooms by itself (the win screen) only when this is on.
    bool roomsBuilt = true;

    static void Describe(TypeBuilder<RoomPopup>& t);

    // The screen controller's room screen, or none.
    static RoomPopup* Current();

    Room* CurrentRoom() const;

    void InitializeData();
    void OnOpen();
    void OnClose();
    void OnClickClose();
    void ChangeRoom(int ID);
    void DestroyRoom();
    void ChangeItemOfRoom(RoomCellView* item, bool isChoose);
    void OnToggleChange();
    void OnToggleClick();
    void OnBeginDrag();
    void OnLeftButtonClick();
    void OnRightButtonClick();
    void ShowHideUnlockLv5(bool isShow);
    void ShowHideUnlockLv30(bool isShow);
    void ShowHideUnlockLv60(bool isShow);
    bool IsUnlockAll() const;
    // The badge shows from 250 coins while some counted item is still locked.
    void CheckNotifitaion(int coin);
    void UpdateAllCells();

    bool IsActive(int id) const;
    bool IsUnlocked(int id) const;

    static constexpr int kBadgeCoins = 250;
    static constexpr float kFade = 0.5f;
    static inline const std::string kRoomPath = "Room/Room_";

  private:
    void ShowOnly(SceneObject* panel, bool isShow);
    std::shared_ptr<class Template> roomTemplate_;
};

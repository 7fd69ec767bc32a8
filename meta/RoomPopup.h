// Stand-in until the rooms land: opening shows a plain panel with a close button in place of the
// screen that opened it (the menu, the win screen or the level), and closing goes back there. Whether every
// room is unlocked is what content says here.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

template <typename T>
class TypeBuilder;
class SceneObject;

class RoomPopup : public Component {
  public:
    Ref<SceneObject> _container;       // the panel
    Ref<SceneObject> btnNotification;  // the badge on the room button
    bool IsUnlockAll = false;
    int RoomOpenID = 1;  // the room the next opening shows
    // The stand-in has no rooms to show, so the game invites into it by itself only once they exist.
    bool roomsBuilt = false;

    static void Describe(TypeBuilder<RoomPopup>& t);

    void InitializeData();
    void OnOpen();
    void OnClose();
    // Bound to the close button.
    void OnClickClose();
    // The badge shows from 250 coins while some room is still locked.
    void CheckNotifitaion(int coin);

    static constexpr int kBadgeCoins = 250;

  private:
    enum class Origin : int { None, Home, Win, Game };
    Origin origin_ = Origin::None;
};

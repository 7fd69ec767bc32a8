// The overlay over a freshly loaded level after the win screen's next-level button: a tap-to-start
// surface, a cross-promotion slot, a random shop item and a button to the rooms with its badge.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class CrossAdsEvent;
template <typename T>
class TypeBuilder;
class CanvasGroup;
class SceneObject;
class ShopUnlockItem;

class TapToPlayPopup : public Component {
  public:
    Ref<CanvasGroup> _container;
    // The cross-promotion slot and the shop's random-item widget, reached by their operations' names.
    Ref<CrossAdsEvent> crossAds;
    Ref<ShopUnlockItem> unlockRandomItem;
    Ref<SceneObject> btnNotification;

    static void Describe(TypeBuilder<TapToPlayPopup>& t);

    void OnOpen();
    void OnClose();
    void CheckNotifitaion();
    void OnClickClose();
    void OnClickBtnRoom();

    // Coins from which the room badge shows.
    static constexpr int kRoomBadgeCoins = 250;

  private:
    bool closing_ = false;
};

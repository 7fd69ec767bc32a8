// The coin shop: free coins for a rewarded video, as often as the player likes. Opens from the coin
// counter's "+" and when a room item costs more than the player has.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

template <typename T>
class TypeBuilder;
class CanvasGroup;
class SceneObject;

class ShopCoinPopup : public Component {
  public:
    Ref<CanvasGroup> _container;
    bool isOpen = false;
    Ref<SceneObject> _coinAdsObj;  // the offer; the coins fly from here

    static void Describe(TypeBuilder<ShopCoinPopup>& t);

    void OnOpen();
    void OnClose();
    void OnClickClose();
    void OnClickFreeAds();

    static constexpr int kFreeCoins = 50;
    static constexpr float kFadeIn = 0.5f;
};

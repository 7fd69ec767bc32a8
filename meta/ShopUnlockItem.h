// A small reward button offering one random locked item for a rewarded video (on the gameplay, win,
// tap-to-play and daily screens); the lucky spin uses one to show the item its skin piece gives.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

template <typename T>
class TypeBuilder;
class Image;
class ShopItem;

class ShopUnlockItem : public Component {
  public:
    Ref<Image> _icon;
    Ref<ShopItem> _currentItem;

    static void Describe(TypeBuilder<ShopUnlockItem>& t);

    void TryGetRandomItem();
    void TryGetSpinItem();
    void OnItemClick();
    void OnUnlockItem();

  private:
    void Offer(ShopItem* item);
};

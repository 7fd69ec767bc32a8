// The character shop: a preview of the character over two tabs of items, hats and skins. Owned items
// are put on with a tap, locked ones cost a rewarded video or are won on the lucky spin. Opening
// activates its object; closing deactivates it (no fade).
#pragma once

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

template <typename T>
class TypeBuilder;
class CanvasGroup;
class SceneObject;
class ShopItem;
class Toggle;

class ShopPopup : public Component {
  public:
    Ref<CanvasGroup> _container;
    std::vector<Ref<ShopItem>> allItems;  // every hat, then every skin; filled at start
    bool unlockAllItem = false;
    Ref<SceneObject> hatTab;
    Ref<Toggle> hatToggle;
    std::vector<Ref<ShopItem>> hats;
    Ref<SceneObject> skinTab;
    Ref<Toggle> skinToggle;
    std::vector<Ref<ShopItem>> skins;
    Ref<SceneObject> container;  // the item page, back at its origin at each opening

    static void Describe(TypeBuilder<ShopPopup>& t);

    void FirtInit();
    void OnSetUp();
    void SetUpItems();
    void ReloadAllShopItem();
    virtual void OnOpen();
    void OnClose();
    void OnToggleChange();
    void OnBeginDrag();
    std::vector<ShopItem*> GetItemsNotUnlocked() const;
    bool IsOpen() const;

    static constexpr float kFadeIn = 0.5f;

  private:
    void FillAllItems();
    void StoreAll(int value);
};

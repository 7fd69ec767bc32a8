// One hat or skin of the character shop: locked (status 0) or owned (1), its cell's look, and what a
// tap on it does. Its status is stored under "ShopItem_" + type + "_" + id.
#pragma once

#include <memory>
#include <string>

#include "meta/ShopDataType.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

template <typename T>
class TypeBuilder;
class Image;
class SceneObject;
class Sprite;

class ShopItem : public Component {
  public:
    int itemID = 0;
    std::string itemType;  // "hat" or "skin"
    int status = 0;
    ShopItemUnlockType unlockType = ShopItemUnlockType::Video;
    Ref<Image> itemBG;
    Ref<Image> itemImg;
    Ref<SceneObject> lockIcon;
    Ref<SceneObject> spinIcon;
    Ref<SceneObject> useIcon;
    std::shared_ptr<Sprite> spriteLock;
    std::shared_ptr<Sprite> spriteUnlock;
    std::shared_ptr<Sprite> spriteUse;

    static constexpr const char* kHat = "hat";
    static constexpr const char* kSkin = "skin";

    static void Describe(TypeBuilder<ShopItem>& t);

    std::shared_ptr<Sprite> itemSpr() const;
    bool IsHat() const { return itemType == kHat; }

    void SetUpItem(int id, const std::string& type);
    static int LoadItemStatus(int itemId, const std::string& itemType);
    static std::string StatusKey(int itemId, const std::string& itemType);
    void SaveItemStatus(int value);
    void Init();
    void CheckItemStatus();
    void SetLock();
    void SetUnlock();
    void SetChoosing();
    void OnclickItemInShop();
    void SetUsingItem();
    void UnlockItem();
    bool isUnlocked() const { return status == 1; }
    bool isNotUnlocked() const { return status == 0; }
};

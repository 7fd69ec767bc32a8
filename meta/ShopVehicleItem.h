// One cell of the vehicle list: locked (a rewarded video unlocks it), unlocked, or the one ridden now.
// Its stored status is "VehiclItem_" + VehicleID: 1 unlocked, 0 locked; vehicle 0 reads as unlocked.
#pragma once

#include <memory>
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

template <typename T>
class TypeBuilder;
class Image;
class SceneObject;
class SkeletonGraphic;
class Sprite;

class ShopVehicleItem : public Component {
  public:
    int VehicleID = 0;
    int status = 0;  // not read
    Ref<SkeletonGraphic> anim;
    std::string IdleAnim = "idle";
    std::string MoveAnim = "move";
    Ref<Image> itemBG;
    Ref<Image> itemImg;
    Ref<SceneObject> lockIcon;
    Ref<SceneObject> useIcon;
    std::shared_ptr<Sprite> spriteLock;
    std::shared_ptr<Sprite> spriteUnlock;
    std::shared_ptr<Sprite> spriteUse;

    static void Describe(TypeBuilder<ShopVehicleItem>& t);

    void Init();
    void SaveItemStatus(int value);
    static int LoadItemStatus(int itemId);
    void CheckItemStatus();
    void SetLock();
    void SetUnlock();
    void SetChoosing();
    void OnclickItemInShop();
    void UnlockItem();
    bool isUnlocked() const;
    bool isNotUnlocked() const;

  private:
    void SetBackground(const std::shared_ptr<Sprite>& sprite);
};

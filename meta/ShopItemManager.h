// The character's outfit: the hat slot, the hats' attachment and the skins' names of the rig, the two
// change events every view of the character redraws on, and random locked items for reward offers.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "meta/ShopDataType.h"
#include "platform/scene/Component.h"
#include "platform/scene/InstanceSlot.h"
#include "platform/scene/Ref.h"

template <typename T>
class TypeBuilder;
class ShopItem;
class ShopPopup;
class SkeletonData;
class Level;

class ShopItemManager : public Component {
  public:
    static inline InstanceSlot<ShopItemManager> Instance;

    Ref<ShopPopup> shop;
    std::shared_ptr<SkeletonData> MC;  // the character's rig, for reference in content
    std::string hatSlotName;
    std::vector<std::string> hatSources;  // hat n is entry n - 1
    std::vector<std::string> skins;       // skin n is entry n - 1

    static constexpr const char* kBareSkin = "skin-none";

    static void Describe(TypeBuilder<ShopItemManager>& t);

    void Awake() override;
    void OnDestroy() override;

    void ChangeHat();
    void ChangeSkin();
    // A locked item of kind Video (resp. Spin), drawn uniformly; none when there is none.
    ShopItem* TryGetRandomItem() const;
    ShopItem* TryGetRandomSpinItem() const;
    bool IsUnlockItemAvailable() const;
    bool IsSpinItemAvailable() const;
    Level* currentLevel() const;

    // The attachment of a hat ID and the skin name of a skin ID (empty / "skin-none" for 0 and below,
    // empty for an ID beyond the lists).
    std::string HatAttachment(int hatId) const;
    std::string SkinName(int skinId) const;

  private:
    std::vector<ShopItem*> Locked(ShopItemUnlockType kind) const;
};

/*
 * Turns outfit IDs into the rig's attachment and skin names, and finds locked items to offer as
 * rewards. Both the random draws and the availability checks go through one filter over the shop
 * popup's combined item list, so they agree on what can be offered. A change of hat or skin is
 * only broadcast as an event without data, so listeners have to look up the new outfit themselves.
 */
#include "meta/ShopItemManager.h"

#include "core/EventDispacher.h"
#include "core/EventName.h"
#include "game/GameController.h"
#include "game/Level.h"
#include "meta/ShopItem.h"
#include "meta/ShopPopup.h"
#include "platform/content/StaticInstances.h"
#include "platform/content/TypeRegistry.h"
#include "platform/skeleton/SkeletonData.h"
#include "platform/time/Random.h"

void ShopItemManager::Describe(TypeBuilder<ShopItemManager>& t) {
    t.Field("shop", &ShopItemManager::shop)
        .Field("MC", &ShopItemManager::MC)
        .Field("hatSlotName", &ShopItemManager::hatSlotName)
        .Field("hatSources", &ShopItemManager::hatSources)
        .Field("skins", &ShopItemManager::skins);
    t.Method("ChangeHat", &ShopItemManager::ChangeHat).Method("ChangeSkin", &ShopItemManager::ChangeSkin);
}
SLOTFIT_COMPONENT(ShopItemManager);
SLOTFIT_STATIC_INSTANCE(ShopItemManager, ShopItemManager::Instance.Get());

void ShopItemManager::Awake() {
    Instance.Claim(this, "ShopItemManager");
}

void ShopItemManager::OnDestroy() {
    Instance.Release(this);
}

void ShopItemManager::ChangeHat() {
    EventDispacher::Dispatch(EventName::On_Hat_Changed);
}

void ShopItemManager::ChangeSkin() {
    EventDispacher::Dispatch(EventName::On_Skin_Changed);
}

// Reads the status field held by each item, not the store. Empty references are skipped, and
// without a shop popup the result is empty.
std::vector<ShopItem*> ShopItemManager::Locked(ShopItemUnlockType kind) const {
    std::vector<ShopItem*> out;
    const ShopPopup* popup = shop.Get();
    if (!popup) return out;
    for (const Ref<ShopItem>& ref : popup->allItems)
        if (ShopItem* item = ref.Get(); item && item->status == 0 && item->unlockType == kind)
            out.push_back(item);
    return out;
}

ShopItem* ShopItemManager::TryGetRandomItem() const {
    const std::vector<ShopItem*> items = Locked(ShopItemUnlockType::Video);
    // The empty test comes first because an empty list has no valid index. The draw relies on
    // Range leaving out its upper bound: three items must give 0, 1 or 2.
    return items.empty() ? nullptr : items[size_t(Random::Range(0, int(items.size())))];
}

ShopItem* ShopItemManager::TryGetRandomSpinItem() const {
    const std::vector<ShopItem*> items = Locked(ShopItemUnlockType::Spin);
    return items.empty() ? nullptr : items[size_t(Random::Range(0, int(items.size())))];
}

bool ShopItemManager::IsUnlockItemAvailable() const {
    return !Locked(ShopItemUnlockType::Video).empty();
}

bool ShopItemManager::IsSpinItemAvailable() const {
    return !Locked(ShopItemUnlockType::Spin).empty();
}

Level* ShopItemManager::currentLevel() const {
    GameController* gc = GameController::Instance;
    return gc ? gc->currentLevel.Get() : nullptr;
}

// With five sources, hat 1 gives entry 0 and hat 5 gives entry 4, while 0 and 6 give an empty
// string. The size test alone would let 0 through, and the index would then wrap around.
std::string ShopItemManager::HatAttachment(int hatId) const {
    if (hatId <= 0 || size_t(hatId) > hatSources.size()) return {};
    return hatSources[size_t(hatId - 1)];
}

// Wearing no skin still needs a name on the rig, so 0 and below give the bare skin, unlike hats,
// where they give an empty string.
std::string ShopItemManager::SkinName(int skinId) const {
    if (skinId <= 0) return kBareSkin;
    if (size_t(skinId) > skins.size()) return {};
    return skins[size_t(skinId - 1)];
}

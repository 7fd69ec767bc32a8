/*
 * Runs one shop cell for a hat or a skin: its stored status, its look and its click. Status 0 is
 * locked and 1 is owned; being in use is not part of the status but comes from comparing itemID
 * with the current hat or skin ID. SetUpItem must run before a status is saved, because the ID and
 * type form the storage key. Wearing an item reloads the whole shop, since the cell worn before
 * has to change too.
 */
#include "meta/ShopItem.h"

#include "core/LocalStorage.h"
#include "core/SoundController.h"
#include "meta/ShopItemManager.h"
#include "meta/ShopPopup.h"
#include "meta/SpinPopup.h"
#include "platform/content/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/Image.h"
#include "services/Bridge.h"
#include "ui/UIController.h"

void ShopItem::Describe(TypeBuilder<ShopItem>& t) {
    t.Field("itemID", &ShopItem::itemID)
        .Field("itemType", &ShopItem::itemType)
        .Field("status", &ShopItem::status)
        .Field("unlockType", &ShopItem::unlockType)
        .Field("itemBG", &ShopItem::itemBG)
        .Field("itemImg", &ShopItem::itemImg)
        .Field("lockIcon", &ShopItem::lockIcon)
        .Field("spinIcon", &ShopItem::spinIcon)
        .Field("useIcon", &ShopItem::useIcon)
        .Field("spriteLock", &ShopItem::spriteLock)
        .Field("spriteUnlock", &ShopItem::spriteUnlock)
        .Field("spriteUse", &ShopItem::spriteUse);
    t.Method("OnclickItemInShop", &ShopItem::OnclickItemInShop);
}
SLOTFIT_COMPONENT(ShopItem);

namespace {
void Background(const Ref<Image>& bg, const std::shared_ptr<Sprite>& sprite) {
    if (Image* i = bg.Get()) i->sprite = sprite;
}
}  // namespace

std::shared_ptr<Sprite> ShopItem::itemSpr() const {
    const Image* img = itemImg.Get();
    return img ? img->sprite : nullptr;
}

// The type keeps equal IDs apart: type "Hat" with ID 3 ends in "Hat_3", and "Skin" with ID 3 in
// "Skin_3". A change to this format would leave saved statuses unread.
std::string ShopItem::StatusKey(int itemId, const std::string& type) {
    return std::string(LocalStorage::ShopItem_) + type + "_" + std::to_string(itemId);
}

void ShopItem::SetUpItem(int id, const std::string& type) {
    itemID = id;
    itemType = type;
    status = LoadItemStatus(id, type);
}

int ShopItem::LoadItemStatus(int itemId, const std::string& type) {
    // The bare look (ID 0) is owned from the start.
    return SettingsStore::Current().GetInt(StatusKey(itemId, type), itemId == 0 ? 1 : 0);
}

// The field and the store change together, so CheckItemStatus can draw from the field without
// loading again.
void ShopItem::SaveItemStatus(int value) {
    status = value;
    SettingsStore& store = SettingsStore::Current();
    store.SetInt(StatusKey(itemID, itemType), value);
    store.Save();
}

// Once this 0 is stored, the default in LoadItemStatus no longer applies, even for ID 0. An item
// that should be owned needs SaveItemStatus(1) afterwards.
void ShopItem::Init() {
    SaveItemStatus(0);
}

// Draws from the status in memory. A value other than 0 or 1 leaves the cell as it was.
void ShopItem::CheckItemStatus() {
    if (status == 1) {
        Log::Info("Item " + std::to_string(itemID) + " is unlocked");
        SetUnlock();
    } else if (status == 0) {
        SetLock();
    }
}

void ShopItem::SetLock() {
    Background(itemBG, spriteLock);
    // All icons go off first, so none remains from an earlier state. A locked Bonus item then
    // shows no icon.
    SetShown(lockIcon, false);
    SetShown(spinIcon, false);
    SetShown(useIcon, false);
    if (unlockType == ShopItemUnlockType::Video) SetShown(lockIcon, true);
    if (unlockType == ShopItemUnlockType::Spin) SetShown(spinIcon, true);
}

void ShopItem::SetUnlock() {
    Background(itemBG, spriteUnlock);
    SetShown(lockIcon, false);
    SetShown(spinIcon, false);
    SetShown(useIcon, false);
    // The type decides which stored ID counts, so wearing hat 2 does not mark skin 2.
    const int inUse = IsHat() ? LocalStorage::CurrentHatID() : LocalStorage::CurrentSkinID();
    if (itemID == inUse) SetChoosing();
}

// Does not touch spinIcon; SetUnlock has hidden it before calling this.
void ShopItem::SetChoosing() {
    Background(itemBG, spriteUse);
    SetShown(lockIcon, false);
    SetShown(useIcon, true);
}

void ShopItem::OnclickItemInShop() {
    if (status == 1) {
        SetUsingItem();
    } else if (status == 0) {
        if (unlockType == ShopItemUnlockType::Spin) {
            if (UIController* ui = UIController::Instance.Get())
                if (SpinPopup* spin = ui->spinPopup.Get()) spin->Open();
        } else if (unlockType == ShopItemUnlockType::Video) {
            Ref<ShopItem> self(this);
            // The item is unlocked only in the reward callback, which finds the cell through a Ref
            // in case it is gone by then. The click sound below does not wait for that.
            Bridge::Instance()->ShowRewardedAd([self] {
                if (self) self->UnlockItem();
            });
        }
    }
    if (SoundController* s = SoundController::Instance.Get()) s->PlayAudioClip(s->selectItem);
}

void ShopItem::SetUsingItem() {
    ShopItemManager* manager = ShopItemManager::Instance.Get();
    if (IsHat()) {
        // The ID is stored before the shop reloads, because SetUnlock compares against it to find
        // the cell in use.
        LocalStorage::SetCurrentHatID(itemID);
        if (manager) manager->ChangeHat();
    } else {
        LocalStorage::SetCurrentSkinID(itemID);
        if (manager) manager->ChangeSkin();
    }
    if (manager)
        if (ShopPopup* shop = manager->shop.Get()) shop->ReloadAllShopItem();
}

void ShopItem::UnlockItem() {
    SettingsStore::Transaction together;  // unlocked and worn land together
    // Status 1 has to come first: SetUsingItem reloads the shop, and a cell still at 0 would be
    // drawn as locked.
    SaveItemStatus(1);
    SetUsingItem();
}

/*
 * Drives one vehicle cell from two stored values: the vehicle's own status and the ID of the
 * vehicle in use. CheckItemStatus redraws the cell from them, while a tap either chooses an
 * unlocked vehicle or plays a rewarded video that unlocks and chooses it. The lock tests read the
 * store on each call, so they do not depend on an earlier redraw.
 */
#include "meta/ShopVehicleItem.h"

#include <string>

#include "core/LocalStorage.h"
#include "core/SoundController.h"
#include "meta/RoomShopPopup.h"
#include "platform/content/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/render/Sprite.h"
#include "platform/scene/SceneObject.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/Image.h"
#include "services/Bridge.h"

void ShopVehicleItem::Describe(TypeBuilder<ShopVehicleItem>& t) {
    t.Field("VehicleID", &ShopVehicleItem::VehicleID)
        .Field("status", &ShopVehicleItem::status)
        .Field("anim", &ShopVehicleItem::anim)
        .Field("IdleAnim", &ShopVehicleItem::IdleAnim)
        .Field("MoveAnim", &ShopVehicleItem::MoveAnim)
        .Field("itemBG", &ShopVehicleItem::itemBG)
        .Field("itemImg", &ShopVehicleItem::itemImg)
        .Field("lockIcon", &ShopVehicleItem::lockIcon)
        .Field("useIcon", &ShopVehicleItem::useIcon)
        .Field("spriteLock", &ShopVehicleItem::spriteLock)
        .Field("spriteUnlock", &ShopVehicleItem::spriteUnlock)
        .Field("spriteUse", &ShopVehicleItem::spriteUse);
    t.Method("OnclickItemInShop", &ShopVehicleItem::OnclickItemInShop);
}
SLOTFIT_COMPONENT(ShopVehicleItem);

namespace {
// Vehicle 3 is stored under "VehiclItem_3". Changing the prefix or a vehicle's ID cuts it off from
// its saved status.
std::string StatusKey(int id) {
    return std::string(LocalStorage::VehiclItem_) + std::to_string(id);
}
}  // namespace

void ShopVehicleItem::Init() {
    SaveItemStatus(0);
}

void ShopVehicleItem::SaveItemStatus(int value) {
    SettingsStore& store = SettingsStore::Current();
    store.SetInt(StatusKey(VehicleID), value);
    store.Save();
}

// The default counts only while nothing is stored: vehicle 0 then reads 1 and vehicle 4 reads 0. A
// stored value takes precedence, even for vehicle 0.
int ShopVehicleItem::LoadItemStatus(int itemId) {
    return SettingsStore::Current().GetInt(StatusKey(itemId), itemId == 0 ? 1 : 0);
}

// A status other than 0 or 1 leaves the cell's look unchanged.
void ShopVehicleItem::CheckItemStatus() {
    const int s = LoadItemStatus(VehicleID);
    if (s == 1) {
        Log::Info("Vehicle " + std::to_string(VehicleID) + " is unlocked");
        SetUnlock();
    } else if (s == 0) {
        SetLock();
    }
}

void ShopVehicleItem::SetBackground(const std::shared_ptr<Sprite>& sprite) {
    if (Image* bg = itemBG.Get()) bg->sprite = sprite;
}

void ShopVehicleItem::SetLock() {
    SetBackground(spriteLock);
    SetShown(lockIcon, true);
    SetShown(useIcon, false);
}

void ShopVehicleItem::SetUnlock() {
    SetBackground(spriteUnlock);
    SetShown(lockIcon, false);
    // The icon follows the stored current vehicle, so checking the cells again after a new choice
    // removes the mark from the old one.
    SetShown(useIcon, LocalStorage::CurrentVehicleActive() == VehicleID);
}

void ShopVehicleItem::SetChoosing() {
    SetBackground(spriteUse);
    SetShown(lockIcon, false);
    SetShown(useIcon, true);
    // Stored before the list is told, so whatever reads the current vehicle during ChangeVehicle
    // gets the new one.
    LocalStorage::SetCurrentVehicleActive(VehicleID);
    if (RoomShopPopup* list = RoomShopPopup::Current()) list->ChangeVehicle();
}

void ShopVehicleItem::OnclickItemInShop() {
    if (isUnlocked()) {
        SetChoosing();
    } else if (Bridge* bridge = Bridge::Instance()) {
        // The cell may be destroyed while the video plays, so the callback tests its Ref first.
        Ref<ShopVehicleItem> self(this);
        bridge->ShowRewardedAd([self] {
            if (self) self->UnlockItem();
        });
    }
    // Plays on both paths, and for a locked vehicle it does not wait for the video's result.
    if (SoundController* s = SoundController::Instance.Get()) s->PlayAudioClip(s->selectItem);
}

// The player rides the vehicle at once, without a second tap. SaveItemStatus calls Save itself, so
// the transaction has to be opened before it and last until the current vehicle is stored too.
void ShopVehicleItem::UnlockItem() {
    SettingsStore::Transaction together;  // unlocked and chosen land together
    SaveItemStatus(1);
    SetChoosing();
}

// Any stored value but 0 counts as unlocked here. The status field plays no part.
bool ShopVehicleItem::isUnlocked() const {
    return LoadItemStatus(VehicleID) != 0;
}

bool ShopVehicleItem::isNotUnlocked() const {
    return LoadItemStatus(VehicleID) == 0;
}

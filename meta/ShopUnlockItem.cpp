/*
 * Puts one locked item on a reward button and hands it over, either after a rewarded video or
 * directly. The two TryGet methods draw an item through the shop item manager and pass it to
 * Offer, which remembers it for the later grant. Granting saves the item as owned and then puts it
 * on, within one settings transaction.
 */
#include "meta/ShopUnlockItem.h"

#include "core/SoundController.h"
#include "meta/ShopItem.h"
#include "meta/ShopItemManager.h"
#include "platform/content/TypeRegistry.h"
#include "platform/scene/SceneObject.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/Image.h"
#include "services/Bridge.h"
#include "ui/GamePlay.h"
#include "ui/UIController.h"
#include "ui/Win.h"

void ShopUnlockItem::Describe(TypeBuilder<ShopUnlockItem>& t) {
    t.Field("_icon", &ShopUnlockItem::_icon).Field("_currentItem", &ShopUnlockItem::_currentItem);
    t.Method("TryGetRandomItem", &ShopUnlockItem::TryGetRandomItem)
        .Method("TryGetSpinItem", &ShopUnlockItem::TryGetSpinItem)
        .Method("OnItemClick", &ShopUnlockItem::OnItemClick)
        .Method("OnUnlockItem", &ShopUnlockItem::OnUnlockItem);
}
SLOTFIT_COMPONENT(ShopUnlockItem);

// A null item clears the remembered one and hides the button, so there is nothing left to tap when
// all items of the kind are owned.
void ShopUnlockItem::Offer(ShopItem* item) {
    _currentItem = Ref<ShopItem>(item);
    if (item) {
        if (Image* icon = _icon.Get()) {
            icon->sprite = item->itemSpr();
            icon->preserveAspect = true;
        }
        sceneObject()->SetActive(true);
    } else {
        sceneObject()->SetActive(false);
    }
}

void ShopUnlockItem::TryGetRandomItem() {
    const ShopItemManager* manager = ShopItemManager::Instance.Get();
    Offer(manager ? manager->TryGetRandomItem() : nullptr);
}

void ShopUnlockItem::TryGetSpinItem() {
    const ShopItemManager* manager = ShopItemManager::Instance.Get();
    Offer(manager ? manager->TryGetRandomSpinItem() : nullptr);
}

void ShopUnlockItem::OnItemClick() {
    UIController* ui = UIController::Instance.Get();
    Bridge* bridge = Bridge::Instance();
    // Gameplay is tested before the win screen, and a tap on other screens sends no event.
    if (ui && ui->GamePlayShown())
        bridge->SendEventToFirebase("Item_Reward_GamePlay");
    else if (ui && ui->WinShown())
        bridge->SendEventToFirebase("Item_Reward_Win");
    // The callback runs later, when this button may already be destroyed, so it holds a Ref and
    // tests it instead of using this.
    Ref<ShopUnlockItem> self(this);
    bridge->ShowRewardedAd([self] {
        if (!self) return;
        // The item is looked up when the reward arrives, so the player gets what the button offers
        // at that moment.
        ShopItem* item = self->_currentItem.Get();
        if (!item) return;
        SettingsStore::Transaction together;  // unlocked and worn land together
        item->SaveItemStatus(1);
        item->SetUsingItem();
        self->sceneObject()->SetActive(false);
        if (SoundController* s = SoundController::Instance.Get()) s->PlayAudioClip(s->collectFx);
    });
}

// The same grant without a video. It plays no sound and leaves the button visible, so both are up
// to the caller.
void ShopUnlockItem::OnUnlockItem() {
    ShopItem* item = _currentItem.Get();
    if (!item) return;
    SettingsStore::Transaction together;
    item->SaveItemStatus(1);
    item->SetUsingItem();
}

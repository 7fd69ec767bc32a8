/*
 * Draws one calendar day and hands over its prize. UpdateUI copies the open and last claimed days
 * from the parent DailyRewardController, and CanClaim works on those copies, so they are only as
 * fresh as the last redraw. A claim goes through the controller first, which records the day and
 * redraws the items, and then the coins, hints, skips and shop item are given.
 */
#include "meta/DailyRewardItem.h"

#include "core/SoundController.h"
#include "meta/DailyRewardController.h"
#include "meta/ShopItem.h"
#include "meta/ShopItemManager.h"
#include "platform/content/TypeRegistry.h"
#include "platform/scene/SceneObject.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/UIController.h"

void DailyRewardItem::Describe(TypeBuilder<DailyRewardItem>& t) {
    t.Field("day", &DailyRewardItem::day)
        .Field("_hintAmount", &DailyRewardItem::_hintAmount)
        .Field("_skipAmount", &DailyRewardItem::_skipAmount)
        .Field("_coinAmount", &DailyRewardItem::_coinAmount)
        .Field("_rewardSkin", &DailyRewardItem::_rewardSkin)
        .Field("dayText", &DailyRewardItem::dayText)
        .Field("_availableClaimObj", &DailyRewardItem::_availableClaimObj)
        .Field("_tickClaimedObj", &DailyRewardItem::_tickClaimedObj)
        .Field("_unavailableClaimObj", &DailyRewardItem::_unavailableClaimObj)
        .Field("_rewardSkinObj", &DailyRewardItem::_rewardSkinObj)
        .Field("_skinImage", &DailyRewardItem::_skinImage)
        .Field("_button", &DailyRewardItem::_button)
        .Field("_shopItem", &DailyRewardItem::_shopItem)
        .Field("_availableReward", &DailyRewardItem::_availableReward)
        .Field("_lastReward", &DailyRewardItem::_lastReward);
    t.Method("ClaimPrize", &DailyRewardItem::ClaimPrize).Method("UpdateUI", &DailyRewardItem::UpdateUI);
}
SLOTFIT_COMPONENT(DailyRewardItem);

namespace {}  // namespace

// Null when the item does not sit under a calendar, which the callers check for.
DailyRewardController* DailyRewardItem::Controller() const {
    return sceneObject()->GetComponentInParent<DailyRewardController>();
}

void DailyRewardItem::UpdateUI() {
    // Without a controller the previous copies stay in use.
    if (const DailyRewardController* c = Controller()) {
        _availableReward = c->availableReward;
        _lastReward = c->lastReward;
    }
    // Everything is switched off first, so a past day, which matches neither branch below, ends
    // with the three markers hidden and its button disabled.
    SetShown(_availableClaimObj, false);
    SetShown(_tickClaimedObj, false);
    SetShown(_unavailableClaimObj, false);
    Button* button = _button.Get();
    if (button) button->interactable = false;
    Text* text = dayText.Get();
    if (text) text->color = glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
    if (day == _availableReward) {
        SetShown(_availableClaimObj, true);
        if (text) text->color = glm::vec4(1.0f);
        // With day 4 open and day 3 claimed last, item 4 can be clicked. Once claimed, both values
        // are 4 and it shows the tick over the same open look.
        if (day != _lastReward) {
            if (button) button->interactable = true;
        } else {
            SetShown(_tickClaimedObj, true);
        }
    } else if (day > _availableReward) {
        SetShown(_unavailableClaimObj, true);
    }
    // The item drawn is kept across redraws, so the picture shown is the prize that ClaimPrize
    // gives. If the draw found nothing, the next redraw tries again.
    if (_rewardSkin && !_shopItem) {
        if (const ShopItemManager* manager = ShopItemManager::Instance.Get())
            _shopItem = Ref<ShopItem>(manager->TryGetRandomItem());
        if (ShopItem* item = _shopItem.Get())
            if (Image* img = _skinImage.Get()) {
                img->sprite = item->itemSpr();
                img->preserveAspect = true;
            }
    }
    // The skin part stays hidden while there is no item to show in it.
    SetShown(_rewardSkinObj, _rewardSkin && _shopItem);
}

// Does not test CanClaim itself: callers must do so first, as the closing paths do. UpdateUI makes
// the button interactable under the same condition.
void DailyRewardItem::ClaimPrize() {
    // The day claimed and its gift land in one write: a kill leaves both or neither.
    SettingsStore::Transaction together;
    SoundController* sound = SoundController::Instance.Get();
    if (sound) sound->PlayAudioClip(sound->collectDailyBonusFx);
    // Redraws this item too, which sets _lastReward to its day; a later CanClaim is then false.
    if (DailyRewardController* c = Controller()) c->ClaimPrize();
    if (UIController* ui = UIController::Instance.Get()) {
        // Amounts of zero are skipped, so a day with one kind of prize does not touch the other
        // counters.
        if (_coinAmount != 0) ui->OnCoinChanged(_coinAmount, true);
        if (_hintAmount != 0) ui->OnHintChanged(_hintAmount);
        if (_skipAmount != 0) ui->OnSkipChanged(_skipAmount);
    }
    if (_rewardSkin)
        if (ShopItem* item = _shopItem.Get()) {
            item->SaveItemStatus(1);
            item->SetUsingItem();
        }
}

void DailyRewardItem::ClaimPrizeWhenClose() {
    if (CanClaim()) ClaimPrize();
}

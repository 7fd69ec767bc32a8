/*
 * Offers one random video item in a popup that blocks the level until it is closed. OnOpen draws
 * the item and stops there if none is locked; otherwise it blocks the level, shows the popup and
 * schedules the decline button. Accepting runs a rewarded video whose callback grants the item and
 * closes the popup. OnClose is the one place that lifts the block.
 */
#include "meta/ShopUnlockPopup.h"

#include "core/SoundController.h"
#include "game/Level.h"
#include "meta/ShopItem.h"
#include "meta/ShopItemManager.h"
#include "platform/content/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIFades.h"
#include "services/Bridge.h"
#include "ui/TaskUtil.h"

void ShopUnlockPopup::Describe(TypeBuilder<ShopUnlockPopup>& t) {
    t.Field("_container", &ShopUnlockPopup::_container)
        .Field("btnLoseIt", &ShopUnlockPopup::btnLoseIt)
        .Field("itemImg", &ShopUnlockPopup::itemImg)
        .Field("item", &ShopUnlockPopup::item);
    t.Method("OnOpen", &ShopUnlockPopup::OnOpen)
        .Method("OnClose", &ShopUnlockPopup::OnClose)
        .Method("OnClickGetItBtn", &ShopUnlockPopup::OnClickGetItBtn);
}
SLOTFIT_COMPONENT(ShopUnlockPopup);

// Does nothing when there is no manager or no current level.
void ShopUnlockPopup::BlockLevel(bool blocked) {
    if (const ShopItemManager* manager = ShopItemManager::Instance.Get())
        if (Level* level = manager->currentLevel()) level->isBlocked = blocked;
}

bool ShopUnlockPopup::IsOpen() const {
    return sceneObject()->ActiveInHierarchy();
}

void ShopUnlockPopup::OnOpen() {
    Log::Info("ShopUnlockPopup.OnOpen");
    const ShopItemManager* manager = ShopItemManager::Instance.Get();
    ShopItem* offered = manager ? manager->TryGetRandomItem() : nullptr;
    item = Ref<ShopItem>(offered);
    // Leaves before the level is blocked, since no popup will be there to unblock it.
    if (!offered) return;
    BlockLevel(true);
    sceneObject()->SetActive(true);
    if (CanvasGroup* group = _container.Get()) {
        group->alpha = 0.0f;
        UIFades::Fade(*group, 1.0f, kFadeIn);
    }
    // SetUpItem activates the button below, but at scale zero it cannot be seen until the delayed
    // growth starts.
    if (SceneObject* lose = btnLoseIt.Get()) lose->transform.localScale = glm::vec3(0.0f);
    if (SoundController* s = SoundController::Instance.Get()) s->PlayAudioClip(s->unlockItemPopup);
    SetUpItem(offered);
    Ref<ShopUnlockPopup> self(this);
    // The growth starts 2.5 after opening and takes 0.5, so the button reaches full size at 3.0.
    // The popup may be gone by then, hence the test of self.
    TaskUtil::Delay(kLoseItDelay, [self] {
        if (!self) return;
        if (SceneObject* lose = self->btnLoseIt.Get()) Tweens::Scale(lose->transform, 1.0f, kLoseItGrow);
    });
}

// A null item closes the popup, which also lifts the level's block.
void ShopUnlockPopup::SetUpItem(ShopItem* _item) {
    if (!_item) {
        OnClose();
        return;
    }
    if (Image* img = itemImg.Get()) {
        img->sprite = _item->itemSpr();
        img->preserveAspect = true;
    }
    if (SceneObject* lose = btnLoseIt.Get()) lose->SetActive(true);
}

// Any way of dismissing the popup has to come through here: hiding the object alone would leave
// the level blocked.
void ShopUnlockPopup::OnClose() {
    BlockLevel(false);
    sceneObject()->SetActive(false);
}

void ShopUnlockPopup::OnClickGetItBtn() {
    if (SoundController* s = SoundController::Instance.Get()) s->PlayAudioClip(s->collectFx);
    Bridge::Instance()->SendEventToFirebase("Item_Reward_Popup");
    Ref<ShopUnlockPopup> self(this);
    // The popup stays open and the level blocked until this callback runs. It closes even if the
    // item has gone, so the player is not left stuck behind the offer.
    Bridge::Instance()->ShowRewardedAd([self] {
        if (!self) return;
        if (ShopItem* offered = self->item.Get()) {
            offered->SaveItemStatus(1);
            offered->SetUsingItem();
        }
        self->OnClose();
    });
}

/*
 * Controls the screen shown before play starts. OnOpen restores what a previous close changed,
 * then refreshes the offer, the promotion and the room badge. From there the player leaves either
 * into the game, by way of a fade of the container, or into the rooms, by way of the screen fade.
 * Both ways hide the promotion and switch this object off.
 */
#include "ui/TapToPlayPopup.h"

#include "core/LocalStorage.h"
#include "meta/RoomPopup.h"
#include "meta/ShopUnlockItem.h"
#include "platform/content/TypeRegistry.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UIFades.h"
#include "services/CrossAdsEvent.h"
#include "ui/GamePlay.h"
#include "ui/LateBound.h"
#include "ui/UIController.h"

namespace {

// Without a rooms popup no room counts as unlocked.
bool RoomsAllUnlocked() {
    UIController* ui = UIController::Instance.Get();
    const RoomPopup* rooms = ui ? ui->roomPopup.Get() : nullptr;
    return rooms && rooms->IsUnlockAll();
}

void HideCrossAds(const Ref<CrossAdsEvent>& crossAds) {
    if (CrossAdsEvent* cross = crossAds.Get()) cross->HideCrossAds();
}

}  // namespace

void TapToPlayPopup::Describe(TypeBuilder<TapToPlayPopup>& t) {
    t.Field("_container", &TapToPlayPopup::_container)
        .Field("crossAds", &TapToPlayPopup::crossAds)
        .Field("unlockRandomItem", &TapToPlayPopup::unlockRandomItem)
        .Field("btnNotification", &TapToPlayPopup::btnNotification);
    t.Method("OnOpen", &TapToPlayPopup::OnOpen)
        .Method("OnClose", &TapToPlayPopup::OnClose)
        .Method("CheckNotifitaion", &TapToPlayPopup::CheckNotifitaion)
        .Method("OnClickClose", &TapToPlayPopup::OnClickClose)
        .Method("OnClickBtnRoom", &TapToPlayPopup::OnClickBtnRoom);
}
SLOTFIT_COMPONENT(TapToPlayPopup);

void TapToPlayPopup::OnOpen() {
    closing_ = false;
    // OnClickClose leaves the group faded to 0, so without this a second opening would be
    // invisible.
    if (CanvasGroup* group = _container.Get()) group->SetAlpha(1.0f);
    if (ShopUnlockItem* offer = unlockRandomItem.Get()) offer->TryGetRandomItem();
    sceneObject()->SetActive(true);
    if (CrossAdsEvent* cross = crossAds.Get()) cross->ShowCrossAds();
    CheckNotifitaion();
}

void TapToPlayPopup::CheckNotifitaion() {
    // The badge shows when the player has at least kRoomBadgeCoins and some room is still locked.
    // It is worked out when this runs, so a later change in coins needs another call.
    if (btnNotification)
        btnNotification->SetActive(LocalStorage::Coin() >= kRoomBadgeCoins && !RoomsAllUnlocked());
}

void TapToPlayPopup::OnClickClose() {
    // One tap starts the game; more taps during the fade change nothing.
    if (closing_) return;
    closing_ = true;
    Ref<TapToPlayPopup> self(this);
    // Shared by the faded and the immediate path. The game screen opens before this object is
    // switched off, and closing_ is cleared last so that taps count again after the next opening.
    auto finish = [self] {
        if (!self) return;
        HideCrossAds(self->crossAds);
        if (UIController* ui = UIController::Instance.Get())
            if (GamePlay* screen = ui->gamePlay.Get()) screen->OnOpen();
        self->sceneObject()->SetActive(false);
        self->closing_ = false;
    };
    // With no group there is nothing to fade, so the game starts straight away.
    if (CanvasGroup* group = _container.Get())
        UIFades::Fade(*group, 0.0f, 0.5f).OnComplete(finish);
    else
        finish();
}

void TapToPlayPopup::OnClickBtnRoom() {
    UIController* ui = UIController::Instance.Get();
    if (!ui) return;
    Ref<TapToPlayPopup> self(this);
    // The rooms open before this popup closes, and they open even if the popup has been destroyed
    // during the fade; only the closing depends on the Ref.
    ui->StartFadeScreen([self] {
        if (UIController* c = UIController::Instance.Get())
            if (RoomPopup* rooms = c->roomPopup.Get()) rooms->OnOpen();
        if (self) self->OnClose();
    });
}

// Closes without a fade and without opening another screen; the alpha and closing_ are left for
// OnOpen to reset.
void TapToPlayPopup::OnClose() {
    HideCrossAds(crossAds);
    sceneObject()->SetActive(false);
}

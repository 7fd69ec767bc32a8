/*
 * Opens and closes the coin shop and pays for a watched video. OnClickFreeAds asks the Bridge for
 * a rewarded ad, and its callback starts a flight of kFreeCoins from the offer to the coin
 * counter. The counter is shown on opening, and OnClose hides it again only where CoinsHiddenHere
 * says so.
 */
#include "meta/ShopCoinPopup.h"

#include "platform/content/TypeRegistry.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UIFades.h"
#include "services/Bridge.h"
#include "ui/CoinContainer.h"
#include "ui/UIController.h"

void ShopCoinPopup::Describe(TypeBuilder<ShopCoinPopup>& t) {
    t.Field("_container", &ShopCoinPopup::_container)
        .Field("isOpen", &ShopCoinPopup::isOpen)
        .Field("_coinAdsObj", &ShopCoinPopup::_coinAdsObj);
    t.Method("OnOpen", &ShopCoinPopup::OnOpen)
        .Method("OnClose", &ShopCoinPopup::OnClose)
        .Method("OnClickClose", &ShopCoinPopup::OnClickClose)
        .Method("OnClickFreeAds", &ShopCoinPopup::OnClickFreeAds);
}
SLOTFIT_COMPONENT(ShopCoinPopup);

void ShopCoinPopup::OnOpen() {
    // A repeated call while open ends here, so the fade does not start over from 0.
    if (isOpen) return;
    isOpen = true;
    if (CanvasGroup* group = _container.Get()) {
        group->alpha = 0.0f;
        UIFades::Fade(*group, 1.0f, kFadeIn);
    }
    sceneObject()->SetActive(true);
    if (UIController* ui = UIController::Instance.Get())
        if (CoinContainer* coins = ui->coinContainer.Get()) coins->Show();
}

void ShopCoinPopup::OnClickFreeAds() {
    Ref<ShopCoinPopup> self(this);
    Bridge::Instance()->ShowRewardedAd([self] {
        if (!self) return;
        UIController* ui = UIController::Instance.Get();
        if (!ui) return;
        const SceneObject* from = self->_coinAdsObj.Get();
        // Without an offer object the coins start from the popup's own position.
        ui->StartFlyViewCoin(from ? from->transform.Position() : self->sceneObject()->transform.Position(),
                             kFreeCoins, nullptr);
    });
}

void ShopCoinPopup::OnClickClose() {
    const UIController* ui = UIController::Instance.Get();
    // The popup stays open while coins are flying. Only the click is held back: a direct call to
    // OnClose skips this check.
    if (ui && ui->IsFlyingCoin) return;
    OnClose();
}

void ShopCoinPopup::OnClose() {
    isOpen = false;
    UIController* ui = UIController::Instance.Get();
    if (ui && ui->CoinsHiddenHere())
        if (CoinContainer* coins = ui->coinContainer.Get()) coins->Hide();
    sceneObject()->SetActive(false);
}

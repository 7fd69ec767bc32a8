/*
 * Runs the lucky spin from opening to payout. A tap on the spin button plays a rewarded video, its
 * callback starts the wheel, and the wheel's end handler shows the prize and then grants it. The
 * result panel is then put away and the buttons grow back. The busy_ flag spans a started spin up
 * to that return and holds off the close button. Since the steps run in callbacks and tweens, each
 * one tests a Ref to the popup before touching it.
 */
#include "meta/SpinPopup.h"

#include "core/SoundController.h"
#include "meta/RewardSpin.h"
#include "meta/ShopItemManager.h"
#include "platform/content/TypeRegistry.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/PrizeWheel.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIFades.h"
#include "services/Bridge.h"
#include "ui/CoinContainer.h"
#include "ui/UIController.h"

void SpinPopup::Describe(TypeBuilder<SpinPopup>& t) {
    DescribeBase(t);
    t.Field("btnClose", &SpinPopup::btnClose)
        .Field("btnSpin", &SpinPopup::btnSpin)
        .Field("panelResult", &SpinPopup::panelResult)
        .Field("panelResultBG", &SpinPopup::panelResultBG)
        .Field("resultItem", &SpinPopup::resultItem)
        .Field("resultItemImage", &SpinPopup::resultItemImage)
        .Field("resultItemAmount", &SpinPopup::resultItemAmount)
        .Field("wheel", &SpinPopup::wheel)
        .Field("currentResultContainer", &SpinPopup::currentResultContainer)
        .Field("currentRewardSpin", &SpinPopup::currentRewardSpin)
        .Field("tempItemSkin", &SpinPopup::tempItemSkin);
    // Content that calls "Close" gets OnClickClose, so it is held back during a spin just like the
    // button.
    t.Method("Open", &SpinPopup::Open)
        .Method("Close", &SpinPopup::OnClickClose)
        .Method("OnClickSpin", &SpinPopup::OnClickSpin)
        .Method("OnClickClose", &SpinPopup::OnClickClose)
        .Method("OnClosePanelResult", &SpinPopup::OnClosePanelResult);
}
SLOTFIT_COMPONENT(SpinPopup);

namespace {
// Accepts null, so callers can pass an unset reference straight in.
SceneObject* ObjectOf(const Component* c) {
    return c ? c->sceneObject() : nullptr;
}
void ScaleNow(const Component* c, float s) {
    if (SceneObject* o = ObjectOf(c)) o->transform.localScale = glm::vec3(s);
}
}  // namespace

// Prepares the wheel for the next spin. While a spin item is still locked, the prizes are
// refreshed; once none is left, the skin piece has nothing to give and falls back to its reserve
// prize.
void SpinPopup::ResetWheel() {
    PrizeWheel* w = wheel.Get();
    if (!w) return;
    w->Reset();
    const ShopItemManager* manager = ShopItemManager::Instance.Get();
    if (manager && manager->IsSpinItemAvailable()) {
        for (WheelPiece& piece : w->pieces)
            if (auto* prize = dynamic_cast<RewardSpin*>(piece.prize.Get())) prize->Refresh();
        return;
    }
    // Only the first skin piece found is switched, as the loop stops there. The cast gives null
    // for prizes of other types, which are passed over.
    for (WheelPiece& piece : w->pieces)
        if (auto* prize = dynamic_cast<RewardSpin*>(piece.prize.Get());
            prize && prize->rewardType == RewardSpin::RewardType::Skin) {
            w->UseReservePrize(piece.index);
            break;
        }
}

void SpinPopup::OnOpen(Callback<> showComplete, Callback<> onUpdate) {
    ScaleNow(btnSpin.Get(), 0.0f);
    ScaleNow(btnClose.Get(), 1.0f);
    // Scale zero only hides the button. It is also made non-interactable, and stays so until its
    // growth has finished.
    if (Button* spin = btnSpin.Get()) spin->interactable = false;
    busy_ = false;
    ResetWheel();
    sceneObject()->SetActive(true);
    UIController* ui = UIController::Instance.Get();
    if (ui)
        if (CoinContainer* coins = ui->coinContainer.Get()) coins->Show();
    ResetPanelResult();
    Ref<SpinPopup> self(this);
    // The steps are chained: the base popup finishes opening, the spin button grows, and only then
    // can it be pressed. The caller's showComplete runs when the growth starts, not when it ends.
    BasePopup::OnOpen(
        [self, showComplete] {
            if (self)
                if (SceneObject* spin = ObjectOf(self->btnSpin.Get()))
                    Tweens::Scale(spin->transform, 1.0f, kButtonTime)
                        .SetEase(Ease::OutExpo)
                        .OnComplete([self] {
                            if (self && self->btnSpin) self->btnSpin->interactable = true;
                        });
            if (showComplete) showComplete();
        },
        onUpdate);
}

// Sets the item to scale zero and the background to transparent, the values from which
// OnSpinComplete animates them in.
void SpinPopup::ResetPanelResult() {
    if (SceneObject* item = resultItem.Get()) {
        item->transform.localScale = glm::vec3(0.0f);
        item->SetActive(false);
    }
    if (Image* bg = panelResultBG.Get()) bg->color = glm::vec4(1.0f, 1.0f, 1.0f, 0.0f);
    if (SceneObject* panel = panelResult.Get()) panel->SetActive(false);
}

void SpinPopup::OnClickSpin() {
    Bridge::Instance()->SendEventToFirebase("Lucky_Spin");
    Ref<SpinPopup> self(this);
    Bridge::Instance()->ShowRewardedAd([self] {
        if (!self) return;
        PrizeWheel* w = self->wheel.Get();
        // Tested when the video is over, because the wheel may have been set turning since the
        // tap.
        if (!w || w->IsSpinning()) return;
        // Both handlers are set before Spin is called, so a start reported from within that call
        // is not missed.
        w->onSpinStart = [self] {
            if (!self) return;
            if (Button* spin = self->btnSpin.Get()) {
                spin->interactable = false;
                Tweens::Scale(spin->sceneObject()->transform, 0.0f, kButtonTime).SetEase(Ease::InExpo);
            }
            if (SceneObject* close = ObjectOf(self->btnClose.Get()))
                Tweens::Scale(close->transform, 0.0f, kButtonTime).SetEase(Ease::InExpo);
        };
        w->onSpinEnd = [self](WheelPiece& piece) {
            if (self) self->OnSpinComplete(piece);
        };
        // The popup becomes busy only if the wheel really started. After a refused spin no end
        // handler would come to clear the flag, and the popup could not be closed.
        if (w->Spin()) {
            self->busy_ = true;
            if (SoundController* s = SoundController::Instance.Get()) s->PlayAudioClip(s->spinButton);
        }
    });
}

void SpinPopup::OnSpinComplete(WheelPiece& piece) {
    auto* prize = dynamic_cast<RewardSpin*>(piece.prize.Get());
    // Kept in a field because the grant happens later, once the result item has grown.
    currentRewardSpin = Ref<RewardSpin>(prize);
    if (Image* img = resultItemImage.Get()) {
        img->sprite = prize ? prize->spriteReward() : nullptr;
        img->preserveAspect = true;
    }
    currentResultContainer = resultItem;
    // A prize of amount 50 reads "x50". A skin is a single item, so its label stays empty, as it
    // does for a piece without a prize.
    if (Text* amount = resultItemAmount.Get())
        amount->text = (!prize || prize->rewardType == RewardSpin::RewardType::Skin)
                           ? std::string()
                           : "x" + std::to_string(prize->amount);
    if (SceneObject* panel = panelResult.Get()) panel->SetActive(true);
    if (Image* bg = panelResultBG.Get()) UIFades::Fade(*bg, 1.0f, kResultTime).SetEase(Ease::OutExpo);
    SceneObject* item = resultItem.Get();
    Ref<SpinPopup> self(this);
    // Pays the prize and puts the panel away when Rewarded reports back, or at once if there is no
    // prize to pay. The wheel is reset right after the payout call, without waiting for that
    // report.
    auto grant = [self] {
        if (!self) return;
        if (RewardSpin* won = self->currentRewardSpin.Get()) {
            won->Rewarded([self] {
                if (self) self->OnClosePanelResult();
            });
        } else {
            self->OnClosePanelResult();
        }
        self->ResetWheel();
    };
    // Without a result object there is no tween whose end could trigger the grant, so it is made
    // directly.
    if (!item) {
        grant();
        return;
    }
    item->SetActive(true);
    Tweens::Scale(item->transform, 1.0f, kResultTime).SetEase(Ease::OutExpo).OnComplete(grant);
}

// Brings the popup back to its state before the spin. It must run after each spin, as it is what
// clears busy_ and returns both buttons.
void SpinPopup::OnClosePanelResult() {
    if (SceneObject* item = resultItem.Get()) {
        item->transform.localScale = glm::vec3(0.0f);
        item->SetActive(false);
    }
    Ref<SpinPopup> self(this);
    // The popup stays busy until the button is back at full size. Without a button no tween would
    // end to clear the flag, so it is cleared at once.
    if (SceneObject* spin = ObjectOf(btnSpin.Get()))
        Tweens::Scale(spin->transform, 1.0f, kButtonTime).SetEase(Ease::OutExpo).OnComplete([self] {
            if (!self) return;
            if (Button* b = self->btnSpin.Get()) b->interactable = true;
            self->busy_ = false;
        });
    else
        busy_ = false;
    if (SceneObject* close = ObjectOf(btnClose.Get()))
        Tweens::Scale(close->transform, 1.0f, kButtonTime).SetEase(Ease::OutExpo);
    // The panel is switched off only after its background has faded, since doing it earlier would
    // cut the fade short.
    if (Image* bg = panelResultBG.Get())
        UIFades::Fade(*bg, 0.0f, kButtonTime).SetEase(Ease::InExpo).OnComplete([self] {
            if (self && self->panelResult) self->panelResult->SetActive(false);
        });
    else if (SceneObject* panel = panelResult.Get())
        panel->SetActive(false);
}

// The busy test sits here and not in OnClose, so code that calls OnClose directly is not held back
// by it.
void SpinPopup::OnClickClose() {
    // Hidden while the wheel turns and its prize is paid; Escape waits the same way.
    if (busy_) return;
    OnClose();
}

void SpinPopup::OnClose(Callback<> nextAction) {
    Ref<SpinPopup> self(this);
    BasePopup::OnClose([self, nextAction] {
        // The follow-up runs even if the popup has gone. It comes before the coin test, so a
        // screen it opens is taken into account when deciding whether to hide the coins.
        if (nextAction) nextAction();
        if (!self) return;
        UIController* ui = UIController::Instance.Get();
        if (ui && ui->CoinsHiddenHere())
            if (CoinContainer* coins = ui->coinContainer.Get()) coins->Hide();
    });
    // The menu music starts as closing begins, outside the completion callback.
    if (SoundController* s = SoundController::Instance.Get()) s->PlayBackgroundSound(s->listMusicMainMenu);
}

/*
 * Runs the rating prompt from opening to closing. OnOpen resets the stars, buttons and panel
 * through SetUp before anything shows, then starts the tweens. A star tap either closes the popup
 * after a short delay or brings up the rate button while the panel grows. OnClose puts the scales
 * back to 0, from where the next opening grows them again.
 */
#include "ui/RatePopup.h"

#include "core/LocalStorage.h"
#include "platform/content/TypeRegistry.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "services/Bridge.h"
#include "ui/RateController.h"
#include "ui/TaskUtil.h"
#include "ui/UIController.h"

void RatePopup::Describe(TypeBuilder<RatePopup>& t) {
    t.Field("_container", &RatePopup::_container)
        .Field("_btnX", &RatePopup::_btnX)
        .Field("_starButtons", &RatePopup::_starButtons)
        .Field("_starOn", &RatePopup::_starOn)
        .Field("_starOff", &RatePopup::_starOff)
        .Field("_btnRate", &RatePopup::_btnRate)
        .Field("_panel", &RatePopup::_panel)
        .Field("panelHeightWithoutRate", &RatePopup::panelHeightWithoutRate);
    t.Method("OnOpen", &RatePopup::OnOpen)
        .Method("Show", &RatePopup::Show)
        .Method("OnStarClicked", &RatePopup::OnStarNumberClicked)
        .Method("OnRateButtonClick", &RatePopup::OnRateButtonClick)
        .Method("OnClose", &RatePopup::OnClose);
}
SLOTFIT_COMPONENT(RatePopup);

namespace {

void SetScale(const Ref<SceneObject>& o, float s) {
    if (SceneObject* obj = o.Get()) {
        Tweens::Kill(obj->transform);  // a late show must not undo this
        obj->transform.localScale = glm::vec3(s);
    }
}

}  // namespace

void RatePopup::TakeFullSize() {
    // Once, before the first change: the popup may set up before it has ever been active.
    if (fullHeight_ > 0.0f) return;
    if (RectTransform* panel = _panel.Get()) {
        fullHeight_ = panel->sizeDelta.y;
        // anchoredPosition is where the pivot sits, so the centre is found by taking off the
        // pivot's distance from the middle: with pivot.y 1, y 100 and height 400 it is 100 - 0.5 *
        // 400 = -100.
        centreY_ = panel->anchoredPosition.y - (panel->pivot.y - 0.5f) * fullHeight_;
    }
}

// The reverse of the sum in TakeFullSize: with centre -100, pivot.y 1 and height 300, y becomes
// -100 + 0.5 * 300 = 50, so the top and bottom edges move by equal amounts.
void RatePopup::SetPanelHeight(float height) {
    if (RectTransform* panel = _panel.Get()) {
        panel->sizeDelta.y = height;
        panel->anchoredPosition.y = centreY_ + (panel->pivot.y - 0.5f) * height;
    }
}

void RatePopup::SetUp() {
    for (const Ref<Image>& star : _starButtons)
        if (star) star->sprite = _starOff;
    SetScale(_btnX, 0.0f);
    SetScale(_btnRate, 0.0f);
    // Has to come before SetPanelHeight, or the short height would be recorded as the full one.
    TakeFullSize();
    if (RectTransform* panel = _panel.Get(); panel && panelHeightWithoutRate > 0.0f) {
        // Growth still running from an earlier opening would otherwise keep overwriting the height
        // set here.
        Tweens::Kill(panel);
        SetPanelHeight(panelHeightWithoutRate);
    }
}

void RatePopup::OnOpen() {
    SetUp();
    sceneObject()->SetActive(true);
    if (SceneObject* c = _container.Get()) Tweens::Scale(c->transform, 1.0f, 0.5f).SetEase(Ease::OutBack);
    if (SceneObject* x = _btnX.Get()) Tweens::Scale(x->transform, 1.0f, 0.25f).SetDelay(1.0f);
    if (UIController* ui = UIController::Instance.Get()) ui->FadeInPanel();
}

// Lights the stars from the left up to and including the tapped one. A tap on the fourth gives
// tapped = 3, which lights four stars and shows the rate button. A star that is null or not in the
// list leaves tapped at -1: all stars light up and nothing else follows.
void RatePopup::OnStarClicked(Image* star) {
    for (const Ref<Image>& s : _starButtons)
        if (s) s->sprite = _starOff;
    int tapped = -1;  // 0-based; none lights every star
    for (size_t i = 0; i < _starButtons.size(); ++i) {
        if (Image* s = _starButtons[i].Get()) s->sprite = _starOn;
        if (star && _starButtons[i].Get() == star) {
            tapped = int(i);
            break;
        }
    }
    if (tapped >= 3) {
        if (SceneObject* rate = _btnRate.Get()) Tweens::Scale(rate->transform, kRateButtonScale, 0.25f);
        if (RectTransform* panel = _panel.Get(); panel && panelHeightWithoutRate > 0.0f) {
            // The tween calls its setter over several frames, so it holds a Ref and checks that
            // the popup still exists.
            Ref<RatePopup> self(this);
            Tweens::To(
                panel, [panel] { return panel->sizeDelta.y; },
                [self](float h) {
                    if (self) self->SetPanelHeight(h);
                },
                fullHeight_, kPanelGrowTime);
        }
    } else if (tapped >= 0) {
        Ref<RatePopup> self(this);
        TaskUtil::Delay(kLowRatingCloseDelay, [self] {
            if (self) self->OnClose();
        });
    }
}

void RatePopup::OnStarNumberClicked(int number) {
    Image* star =
        number >= 1 && number <= int(_starButtons.size()) ? _starButtons[size_t(number - 1)].Get() : nullptr;
    OnStarClicked(star);
}

// The tap itself counts as having rated: both stored flags are set before the page is opened, and
// also when there is no bridge to open it.
void RatePopup::OnRateButtonClick() {
    RateController::SetHasRate(true);
    LocalStorage::SetIsRated(true);
    if (Bridge* bridge = Bridge::Instance()) bridge->OpenRate();
    OnClose();
}

// SetScale also kills pending tweens. That matters when the popup closes within its first second,
// while the close button's delayed tween has yet to start.
void RatePopup::OnClose() {
    if (UIController* ui = UIController::Instance.Get()) ui->FadeOutPanel();
    SetScale(_btnX, 0.0f);
    SetScale(_btnRate, 0.0f);
    SetScale(_container, 0.0f);
    sceneObject()->SetActive(false);
}

/*
 * Fills a progress bar over a fixed time and then reports completion; the bar follows the clock,
 * not any real loading. Run shows the container, starts the fill and hands both its paths, with or
 * without a bar, the same finishing step. The running_ flag ties the calls together: it refuses a
 * second Run and stops Start from emptying a bar already filling.
 */
#include "ui/LoadingScreen.h"

#include "platform/content/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/CurveField.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"

void LoadingScreen::Describe(TypeBuilder<LoadingScreen>& t) {
    t.Field("container", &LoadingScreen::container)
        .Field("slider", &LoadingScreen::slider)
        .Field("animationCurve", &LoadingScreen::animationCurve);
}
SLOTFIT_COMPONENT(LoadingScreen);

void LoadingScreen::Start() {
    // A Run made earlier in this frame keeps its bar.
    if (!running_)
        if (Image* bar = slider.Get()) bar->SetFillAmount(0.0f);
}

void LoadingScreen::Run(Callback<> onCompleteLoadingScreen) {
    if (running_) {
        Log::Warning("LoadingScreen.Run: already running");
        return;
    }
    running_ = true;
    if (SceneObject* c = container.Get()) c->SetActive(true);
    Ref<LoadingScreen> self(this);
    // The completion runs first, with running_ still set, so a Run made from inside it is ignored.
    // It may also destroy this screen, hence the check of `self` after it.
    auto finish = [self, done = std::move(onCompleteLoadingScreen)] {
        if (done) done();
        if (!self) return;
        self->running_ = false;
        if (SceneObject* c = self->container.Get()) c->SetActive(false);
    };
    Image* bar = slider.Get();
    if (!bar) {
        Log::Warning("LoadingScreen.Run: no progress bar; waiting without one");
        Tweens::DelayedCall(duration, finish);
        return;
    }
    Ref<Image> ref(bar);
    Tween fill = Tweens::To(
        bar, [ref] { return ref ? ref->fillAmount : 0.0f; },
        [ref](float f) {
            if (ref) ref->SetFillAmount(f);
        },
        1.0f, duration);
    if (animationCurve.Empty())
        fill.SetEase(Ease::Linear);
    else
        fill.SetEase(animationCurve);
    fill.OnComplete(finish);
}

/*
 * Turns a tap into two chained scale tweens followed by the click. OnPointerClick hands Press to
 * ButtonClick as the callback, which runs when the second tween completes. isAnimRun locks out
 * further presses meanwhile, and restScale_ keeps the size that OnDisable restores if it cuts the
 * press short. The tween callbacks check a Ref first, since the button may be gone when they run.
 */
#include "ui/BaseButton.h"

#include "core/SoundController.h"
#include "platform/content/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tweens.h"

void BaseButton::Describe(TypeBuilder<BaseButton>& t) {
    DescribeBase(t);
    t.Field("onClick", &BaseButton::onClick)
        .Field("percentScale", &BaseButton::percentScale)
        .Field("isAnimRun", &BaseButton::isAnimRun)
        .Field("isSound", &BaseButton::isSound);
}
SLOTFIT_COMPONENT(BaseButton);

void BaseButton::OnPointerClick(PointerEvent&) {
    if (!IsInteractable()) return;
    Ref<BaseButton> self(this);
    ButtonClick([self] {
        if (self) self->Press();
    });
}

void BaseButton::ButtonClick(Callback<> callback) {
    Log::Info("OnClick");
    // Checked before the sound, so a dropped tap is silent too.
    if (isAnimRun) return;
    if (isSound)
        if (SoundController* s = SoundController::Instance.Get()) s->PlayAudioClip(s->mainButton);
    isAnimRun = true;
    Transform& t = transform();
    // Read only once the lock is passed; during a press the scale would be the enlarged one.
    restScale_ = t.localScale;
    const glm::vec3 rest = restScale_;
    const glm::vec3 pressed(rest.x * percentScale / 100.0f, rest.y * percentScale / 100.0f, 0.0f);
    Ref<BaseButton> self(this);
    // The flag clears in on-kill, which runs however a half ends; the first half hands on to the second.
    auto handedOn = std::make_shared<bool>(false);
    press_ = Tweens::Scale(t, pressed, kPressHalf)
                 .SetUnscaled()
                 .OnComplete([self, rest, handedOn, callback = std::move(callback)] {
                     if (!self) return;
                     *handedOn = true;
                     self->press_ = Tweens::Scale(self->transform(), rest, kPressHalf)
                                        .SetUnscaled()
                                        .OnComplete([self, callback] {
                                            if (!self) return;
                                            // Cleared before the callback, so a click that starts
                                            // another press is not dropped.
                                            self->isAnimRun = false;
                                            if (callback) callback();
                                        })
                                        .OnKill([self] {
                                            if (self) self->isAnimRun = false;
                                        });
                 })
                 .OnKill([self, handedOn] {
                     // Clears the flag only if the first half was cut short; after a handover the
                     // second half owns it.
                     if (self && !*handedOn) self->isAnimRun = false;
                 });
}

void BaseButton::OnDisable() {
    Button::OnDisable();
    // A hidden button does not finish its press: back to its size, and no click.
    if (!press_.IsActive()) return;
    // Killed before the scale is restored, so that the tween cannot write over it.
    press_.Kill();
    press_ = Tween();
    transform().localScale = restScale_;
    isAnimRun = false;
}

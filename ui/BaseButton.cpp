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
    if (isAnimRun) return;
    if (isSound)
        if (SoundController* s = SoundController::Instance.Get()) s->PlayAudioClip(s->mainButton);
    isAnimRun = true;
    Transform& t = transform();
    const glm::vec3 rest = t.localScale;
    const glm::vec3 pressed(rest.x * percentScale / 100.0f, rest.y * percentScale / 100.0f, 0.0f);
    Ref<BaseButton> self(this);
    Tweens::Scale(t, pressed, kPressHalf)
        .SetUnscaled()
        .OnComplete([self, rest, callback = std::move(callback)] {
            if (!self) return;
            Tweens::Scale(self->transform(), rest, kPressHalf).SetUnscaled().OnComplete([self, callback] {
                if (!self) return;
                self->isAnimRun = false;
                if (callback) callback();
            });
        });
}

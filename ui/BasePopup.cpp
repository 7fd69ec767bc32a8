/*
 * Plays a popup's opening and closing on two separate parts, the backdrop and the content, either
 * of which may be absent. OnOpen resets both, shows them and starts their tweens together; OnClose
 * runs a delay for the content alongside a fade for the backdrop.
 */
#include "ui/BasePopup.h"

#include "platform/content/TypeRegistry.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIFades.h"
#include "ui/TaskUtil.h"

void BasePopup::Describe(TypeBuilder<BasePopup>& t) {
    DescribeBase(t);
    t.Method("Open", &BasePopup::Open).Method("Close", &BasePopup::Close);
}
SLOTFIT_COMPONENT(BasePopup);

void BasePopup::OnOpen(Callback<> showComplete, Callback<> onUpdate) {
    isActive = true;
    Image* bg = background.Get();
    SceneObject* content = container.Get();
    // Both start values are set before the objects are activated, so they do not appear at their
    // old look first.
    if (bg) bg->color = glm::vec4(1.0f, 1.0f, 1.0f, 0.0f);
    if (content) content->transform.localScale = glm::vec3(0.0f);
    if (bg) bg->sceneObject()->SetActive(true);
    if (content) content->SetActive(true);
    if (bg) UIFades::Fade(*bg, 1.0f, kOpenDuration).SetEase(Ease::OutExpo);
    // The callbacks ride on the content's tween; without content, showComplete runs at once and
    // onUpdate not at all.
    if (content) {
        Tween grow = Tweens::Scale(content->transform, 1.0f, kOpenDuration).SetEase(Ease::OutExpo);
        if (onUpdate) grow.OnUpdate(onUpdate);
        if (showComplete) grow.OnComplete(showComplete);
    } else if (showComplete) {
        showComplete();
    }
}

void BasePopup::OnClose(Callback<> nextAction) {
    Ref<BasePopup> self(this);
    TaskUtil::Delay(kContentCloseDelay, [self, nextAction] {
        // Runs before the self check, so the next step happens even if the popup is gone by then.
        if (nextAction) nextAction();
        if (!self) return;
        // The content goes at once; it is not scaled down.
        if (SceneObject* content = self->container.Get()) {
            content->transform.localScale = glm::vec3(0.0f);
            content->SetActive(false);
        }
    });
    Image* bg = background.Get();
    // With no backdrop there is no fade to wait for, so the popup counts as closed at once.
    if (!bg) {
        isActive = false;
        return;
    }
    UIFades::Fade(*bg, 0.0f, kBackgroundCloseDuration).SetEase(Ease::InExpo).OnComplete([self] {
        if (!self) return;
        if (Image* b = self->background.Get()) b->sceneObject()->SetActive(false);
        self->isActive = false;
    });
}

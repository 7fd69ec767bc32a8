#include "platform/ui/UIControl.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/CanvasGroup.h"

bool UIControl::IsInteractable() const {
    return interactable && IsActiveAndEnabled() && CanvasGroup::GroupsAllowInteraction(sceneObject());
}

void UIControl::Awake() {
    if (!targetGraphic) targetGraphic = Ref<Graphic>(sceneObject()->GetComponent<Graphic>());
    ApplyTint();
}

void UIControl::OnDisable() {
    pressed_ = false;
    if (Graphic* g = targetGraphic.Get()) g->SetTint(normalColor);
}

void UIControl::LateUpdate() {
    ApplyTint();
}

void UIControl::OnPointerDown(PointerEvent&) {
    pressed_ = IsInteractable();
    ApplyTint();
}

void UIControl::OnPointerUp(PointerEvent&) {
    pressed_ = false;
    ApplyTint();
}

void UIControl::ApplyTint() {
    Graphic* g = targetGraphic.Get();
    if (!g) return;
    g->SetTint(!IsInteractable() ? disabledColor : pressed_ ? pressedColor : normalColor);
}

/*
 * Tints a graphic by control state and decides whether the control takes input. Pointer events
 * update the tint at once, and LateUpdate repeats it each frame so that changes to interactable,
 * the colours or a canvas group show without a call.
 */
#include "platform/ui/UIControl.h"

#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/CanvasGroup.h"

const std::vector<CanvasGroup*>& UIControl::Groups() const {
    const uint64_t revision = sceneObject()->GetScene()->Revision();
    // The walk up the parents is repeated only after the scene's revision moves; starting at this
    // object puts the nearest group first.
    if (revision != groupsRevision_) {
        groups_.clear();
        for (const SceneObject* o = sceneObject(); o; o = o->Parent())
            for (CanvasGroup* g : o->GetComponents<CanvasGroup>()) groups_.push_back(g);
        groupsRevision_ = revision;
    }
    return groups_;
}

bool UIControl::IsInteractable() const {
    return interactable && IsActiveAndEnabled() && CanvasGroup::AllowInteraction(Groups());
}

void UIControl::Awake() {
    if (!targetGraphic) targetGraphic = Ref<Graphic>(sceneObject()->GetComponent<Graphic>());
    ApplyTint();
}

void UIControl::OnDisable() {
    // A disabled control may miss its pointer-up, so the press is dropped here.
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

/*
 * Holds an on/off state, mirrors it on a graphic and reports changes through an event. Clicks and
 * code both go through SetIsOn, which tells the group before running the toggle's own event.
 * Update copies isOn to the graphic each frame, so a direct write to the field also shows, though
 * without an event.
 */
#include "platform/ui/Toggle.h"

#include "platform/content/TypeRegistry.h"
#include "platform/ui/ToggleGroup.h"

void Toggle::Describe(TypeBuilder<Toggle>& t) {
    DescribeBase(t);
    t.Field("isOn", &Toggle::isOn)
        .Field("graphic", &Toggle::graphic)
        .Field("onValueChanged", &Toggle::onValueChanged)
        .Field("group", &Toggle::group);
}
SLOTFIT_COMPONENT(Toggle);

void Toggle::SetIsOn(bool value, bool notify) {
    const bool changed = value != isOn;
    isOn = value;
    // Turning off skips the group, so the SetIsOn(false) it sends to the others does not come back
    // here.
    if (value)
        if (ToggleGroup* g = group.Get()) {
            g->Register(this);
            g->NotifyOn(this);
        }
    ShowGraphic();
    if (changed && notify) onValueChanged.Invoke(isOn);
}

void Toggle::OnPointerClick(PointerEvent&) {
    if (!IsInteractable()) return;
    // A tab that is on stays on.
    if (isOn && group && !group->allowSwitchOff) return;
    SetIsOn(!isOn);
}

void Toggle::Awake() {
    UIControl::Awake();
    if (ToggleGroup* g = group.Get()) g->Register(this);
}

void Toggle::OnDestroy() {
    if (ToggleGroup* g = group.Get()) g->Unregister(this);
}

void Toggle::OnEnable() {
    ShowGraphic();
}

void Toggle::Update() {
    ShowGraphic();
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic.Get()) g->SetEnabled(isOn);
}

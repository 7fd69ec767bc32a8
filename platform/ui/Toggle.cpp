#include "platform/ui/Toggle.h"

#include "platform/content/TypeRegistry.h"

void Toggle::Describe(TypeBuilder<Toggle>& t) {
    DescribeBase(t);
    t.Field("isOn", &Toggle::isOn)
        .Field("graphic", &Toggle::graphic)
        .Field("onValueChanged", &Toggle::onValueChanged);
}
SLOTFIT_COMPONENT(Toggle);

void Toggle::SetIsOn(bool value, bool notify) {
    const bool changed = value != isOn;
    isOn = value;
    ShowGraphic();
    if (changed && notify) onValueChanged.Invoke(isOn);
}

void Toggle::OnPointerClick(PointerEvent&) {
    if (!IsInteractable()) return;
    SetIsOn(!isOn);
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

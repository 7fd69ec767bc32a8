/*
 * Carries a toggle's state over to two lists of scene objects: OnToggleChange reads the toggle and
 * switches the lists in opposite directions, while IsOn sets the toggle itself.
 */
#include "ui/UIToggle.h"

#include "platform/content/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"

void UIToggle::Describe(TypeBuilder<UIToggle>& t) {
    t.Field("_toggle", &UIToggle::_toggle)
        .Field("_objsOn", &UIToggle::_objsOn)
        .Field("_objsOff", &UIToggle::_objsOff);
    t.Method("OnToggleChange", &UIToggle::OnToggleChange).Method("IsOn", &UIToggle::IsOn);
}
SLOTFIT_COMPONENT(UIToggle);

void UIToggle::OnToggleChange() {
    ::Toggle* toggle = _toggle.Get();
    if (!toggle) {
        Log::Warning("UIToggle.OnToggleChange: no toggle");
        return;
    }
    const bool on = toggle->isOn;
    for (const Ref<SceneObject>& o : _objsOn)
        if (o) o->SetActive(on);
    for (const Ref<SceneObject>& o : _objsOff)
        if (o) o->SetActive(!on);
}

// Leaves the two object lists alone; they follow when OnToggleChange runs.
void UIToggle::IsOn(bool on) {
    if (::Toggle* toggle = _toggle.Get()) toggle->SetIsOn(on);
}

/*
 * Sets a label's vertical alignment from its toggle, once at start and again on each call of
 * LableControl.
 */
#include "ui/LableToggleController.h"

#include "platform/content/TypeRegistry.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

void LableToggleController::Describe(TypeBuilder<LableToggleController>& t) {
    t.Field("lable", &LableToggleController::lable).Field("toggle", &LableToggleController::toggle);
    t.Method("LableControl", &LableToggleController::LableControl);
}
SLOTFIT_COMPONENT(LableToggleController);

void LableToggleController::Start() {
    // Replaces any `lable` set by content, so the text must sit on this same object; without one,
    // LableControl does nothing.
    lable = Ref<Text>(sceneObject()->GetComponent<Text>());
    LableControl();
}

void LableToggleController::LableControl() {
    Text* text = lable.Get();
    Toggle* t = toggle.Get();
    if (!text || !t) return;
    text->alignment = t->isOn ? TextAlignment::UpperCenter : TextAlignment::MiddleCenter;
}

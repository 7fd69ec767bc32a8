/*
 * Passes pointer clicks on to Press, which invokes the content event only while the control
 * accepts interaction.
 */
#include "platform/ui/Button.h"

#include "platform/content/TypeRegistry.h"

void Button::Describe(TypeBuilder<Button>& t) {
    DescribeBase(t);
    t.Field("onClick", &Button::onClick);
}
SLOTFIT_COMPONENT(Button);

void Button::OnPointerClick(PointerEvent&) {
    Press();
}

void Button::Press() {
    if (!IsInteractable()) return;
    onClick.Invoke();
}

// A clickable control: a press and release on it (no drag between) runs onClick, content calls
// first, then code listeners. Derived buttons override OnPointerClick to wrap Press().
#pragma once

#include "platform/content/ContentEvent.h"
#include "platform/ui/UIControl.h"

template <typename T>
class TypeBuilder;

class Button : public UIControl, public PointerClickHandler {
  public:
    ContentEvent onClick;

    static void Describe(TypeBuilder<Button>& t);

    void OnPointerClick(PointerEvent& e) override;
    // The ordinary click handling: runs onClick when the button is interactable.
    void Press();
};

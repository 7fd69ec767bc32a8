// The game's standard button: a tap plays the button sound and a short press animation (0.05 s up to
// percentScale, 0.05 s back, on unscaled time so it works while the game is paused), and only then
// runs the click. A tap during the animation is dropped, which keeps double taps from running twice.
#pragma once

#include "core/Callback.h"
#include "platform/ui/Button.h"

template <typename T>
class TypeBuilder;

class BaseButton : public Button {
  public:
    float percentScale = 105.0f;  // size in percent during a press
    bool isAnimRun = false;
    bool isSound = true;

    static void Describe(TypeBuilder<BaseButton>& t);

    void OnPointerClick(PointerEvent& e) override;
    void ButtonClick(Callback<> callback);

    static constexpr float kPressHalf = 0.05f;
};

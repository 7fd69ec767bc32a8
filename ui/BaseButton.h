// The game's standard button: a tap plays the button sound and a short press animation (0.05 s up to
// percentScale, 0.05 s back, on unscaled time so it works while the game is paused), and only then
// runs the click. A tap during the animation is dropped, which keeps double taps from running twice.
// The press flag clears however the animation ends: finished, killed by someone resetting the scale,
// or dropped because the button was hidden (the click is then dropped too).
#pragma once

#include <glm/glm.hpp>

#include "core/Callback.h"
#include "platform/tween/Tween.h"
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
    void OnDisable() override;

    static constexpr float kPressHalf = 0.05f;

  private:
    Tween press_;  // the half of the press animation that runs now
    glm::vec3 restScale_{1.0f};
};

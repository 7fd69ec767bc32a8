// Shared part of the pointer-driven controls (buttons, toggles): interactable, the graphic it tints,
// and the tint colours for normal, pressed and disabled states.
#pragma once

#include <glm/glm.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEvents.h"

class UIControl : public Component, public PointerDownHandler, public PointerUpHandler {
  public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;  // the graphic on the same object when not set
    glm::vec4 normalColor{1.0f};
    glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    template <typename B>
    static void DescribeBase(B& t) {
        t.Field("interactable", &UIControl::interactable)
            .Field("targetGraphic", &UIControl::targetGraphic)
            .Field("normalColor", &UIControl::normalColor)
            .Field("pressedColor", &UIControl::pressedColor)
            .Field("disabledColor", &UIControl::disabledColor);
    }

    // interactable, active and enabled, and no canvas group above forbids it.
    bool IsInteractable() const;
    bool IsPressed() const { return pressed_; }

    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnPointerDown(PointerEvent& e) override;
    void OnPointerUp(PointerEvent& e) override;

  protected:
    void ApplyTint();

  private:
    bool pressed_ = false;
};

// Shared part of the pointer-driven controls (buttons, toggles): interactable, the graphic it tints,
// and the tint colours for normal, pressed and disabled states.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEvents.h"

class CanvasGroup;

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
    // The canvas groups on this object and above it, nearest first, as of a scene revision: every
    // control asks each frame, and walking up with a type check on every component was most of a
    // room frame.
    const std::vector<CanvasGroup*>& Groups() const;

    bool pressed_ = false;
    mutable std::vector<CanvasGroup*> groups_;
    mutable uint64_t groupsRevision_ = 0;
};

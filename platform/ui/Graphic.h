// Base of what a canvas draws (images, texts). Drawn colour = color x the control's tint x the alpha
// of the canvas groups above. A graphic with raycastTarget takes part in the UI ray cast, whatever its
// alpha: a clear full-screen image still catches taps.
#pragma once

#include <glm/glm.hpp>

#include "platform/scene/Component.h"

class Canvas;
class DrawContext;
class RectTransform;

class Graphic : public Component {
  public:
    glm::vec4 color{1.0f};
    bool raycastTarget = true;

    template <typename B>
    static void DescribeBase(B& t) {
        t.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
    }

    RectTransform* rectTransform() const;
    Canvas* canvas() const;

    float Alpha() const { return color.a; }
    void SetAlpha(float a) { color.a = a; }
    // Set by the control that targets this graphic (pressed, disabled); multiplies color when drawn.
    const glm::vec4& Tint() const { return tint_; }
    void SetTint(const glm::vec4& tint) { tint_ = tint; }

    // Draws with `groupAlpha` from the canvas groups above.
    virtual void DrawUI(DrawContext& ctx, float groupAlpha) = 0;
    // Whether drawing it with `groupAlpha` paints every pixel of the frame opaquely, so that nothing
    // drawn before it can show. May make the pictures it would draw with.
    virtual bool CoversFrame(DrawContext& ctx, float groupAlpha);
    // Whether a point in local rectangle space hits this graphic (its rectangle by default).
    virtual bool HitTest(const glm::vec2& localPoint) const;

    void Awake() override;

  protected:
    glm::vec4 DrawColor(float groupAlpha) const { return color * tint_ * glm::vec4(1, 1, 1, groupAlpha); }

  private:
    glm::vec4 tint_{1.0f};
};

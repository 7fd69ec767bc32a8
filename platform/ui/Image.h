// A sprite, or a plain colour when it has none, filling its rectangle. Filled images show part of the
// picture: a horizontal or vertical share from fillOrigin, or a pie slice for radial360 from the
// origin (0 bottom, 1 right, 2 top, 3 left), clockwise unless fillClockwise is false.
#pragma once

#include "platform/content/EnumNames.h"

#include <memory>

#include <glm/glm.hpp>

#include "platform/render/Sprite.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

template <typename T>
class TypeBuilder;

class Image : public Graphic {
  public:
    enum class Type : int { Simple = 0, Filled = 1 };
    enum class FillMethod : int { Horizontal = 0, Vertical = 1, Radial360 = 2 };

    std::shared_ptr<Sprite> sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1.0f;
    int fillOrigin = 0;  // horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top; radial: see above
    bool fillClockwise = true;
    bool preserveAspect = false;

    static void Describe(TypeBuilder<Image>& t);

    // Sizes the rectangle to the sprite's natural pixel size.
    void SetNativeSize();
    // The drawn part of the rectangle when preserveAspect fits the picture inside it.
    UIRect DrawnRect() const;

    void DrawUI(DrawContext& ctx, float groupAlpha) override;
    // A plain colour or an opaque picture, whole, unrotated and at full alpha, over the whole frame.
    bool CoversFrame(DrawContext& ctx, float groupAlpha) override;
    float FillAmount() const { return fillAmount; }
    void SetFillAmount(float f);
};

SLOTFIT_ENUM(Image::Type, Simple, Filled);
SLOTFIT_ENUM(Image::FillMethod, Horizontal, Vertical, Radial360);

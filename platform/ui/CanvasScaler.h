// How a canvas scales with the frame. With ScaleWithScreenSize and MatchWidthOrHeight the factor is
// the log-average of the width and height ratios to the reference resolution:
//   scale = 2 ^ lerp(log2(w / refW), log2(h / refH), matchWidthOrHeight)
// so 0 matches the width, 1 the height. Expand takes the smaller ratio, Shrink the larger.
// ConstantPixelSize uses scaleFactor as it is.
#pragma once

#include "platform/content/EnumNames.h"

#include <glm/glm.hpp>

#include "platform/scene/Component.h"

template <typename T>
class TypeBuilder;

class CanvasScaler : public Component {
  public:
    enum class ScaleMode : int { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };
    enum class ScreenMatchMode : int { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    glm::vec2 referenceResolution{1080.0f, 1920.0f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.0f;
    float scaleFactor = 1.0f;
    float referencePixelsPerUnit = 100.0f;

    static void Describe(TypeBuilder<CanvasScaler>& t);

    // The factor for a frame of `screen` units.
    float ScaleFactorFor(const glm::vec2& screen) const;
    // For the current frame (Screen::Size()).
    float CurrentScaleFactor() const;
};

SLOTFIT_ENUM(CanvasScaler::ScaleMode, ConstantPixelSize, ScaleWithScreenSize);
SLOTFIT_ENUM(CanvasScaler::ScreenMatchMode, MatchWidthOrHeight, Expand, Shrink);

/*
 * Turns a screen size into one scale factor and falls back to 1 when the inputs cannot give a
 * usable one. CurrentScaleFactor feeds the present screen size to ScaleFactorFor, which holds the
 * rules.
 */
#include "platform/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "platform/content/TypeRegistry.h"
#include "platform/render/Screen.h"

void CanvasScaler::Describe(TypeBuilder<CanvasScaler>& t) {
    t.Field("uiScaleMode", &CanvasScaler::uiScaleMode)
        .Field("referenceResolution", &CanvasScaler::referenceResolution)
        .Field("screenMatchMode", &CanvasScaler::screenMatchMode)
        .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight)
        .Field("scaleFactor", &CanvasScaler::scaleFactor)
        .Field("referencePixelsPerUnit", &CanvasScaler::referencePixelsPerUnit);
}
SLOTFIT_COMPONENT(CanvasScaler);

float CanvasScaler::ScaleFactorFor(const glm::vec2& screen) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0.0f ? scaleFactor : 1.0f;
    // Sizes of zero or less are refused before the divisions and logarithms below, which could
    // otherwise yield infinities or NaN.
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screen.x <= 0.0f ||
        screen.y <= 0.0f)
        return 1.0f;
    const float rw = screen.x / referenceResolution.x;
    const float rh = screen.y / referenceResolution.y;
    switch (screenMatchMode) {
        case ScreenMatchMode::Expand:
            return std::min(rw, rh);
        case ScreenMatchMode::Shrink:
            return std::max(rw, rh);
        case ScreenMatchMode::MatchWidthOrHeight:
        default: {
            const float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
            // Ratios of 2 and 0.5 with m = 0.5 have logs 1 and -1, so the factor is 1; a plain
            // average would give 1.25.
            return std::pow(2.0f, glm::mix(std::log2(rw), std::log2(rh), m));
        }
    }
}

float CanvasScaler::CurrentScaleFactor() const {
    return ScaleFactorFor(Screen::Size());
}

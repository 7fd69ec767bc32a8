// Easing: the standard Penner equations by name, and curve-shaped easing for content curves.
#pragma once

#include <cstdint>

#include "platform/content/EnumNames.h"

class Curve;

enum class Ease : uint8_t {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InOutBack,
    Custom,  // shaped by a content curve (Tween::SetEase(const Curve&)); linear without one
};

SLOTFIT_ENUM(Ease, Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, InExpo, OutExpo,
             InOutExpo, InBack, OutBack, InOutBack, Custom);

// Eased progress for t in [0, 1] (clamped). Back eases overshoot outside [0, 1] in between; every ease
// gives exactly 0 at t = 0 and 1 at t = 1.
float EvaluateEase(Ease ease, float t);
// A content curve as an ease: its value at t (clamped to [0, 1]); keys are authored over [0, 1].
float EvaluateEase(const Curve& curve, float t);

// How a MoveObjBetween2Point patrols: there and back, or always from the first point to the second.
#pragma once

#include <cstdint>

#include "platform/content/EnumNames.h"

enum class MoveType : int32_t {
    Yoyo = 0,
    Straitgh = 1,
};

SLOTFIT_ENUM(MoveType, Yoyo, Straitgh);

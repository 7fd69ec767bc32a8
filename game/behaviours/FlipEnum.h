// How a mover mirrors its object at a turn.
#pragma once

#include <cstdint>

#include "platform/content/EnumNames.h"

enum class FlipEnum : int32_t {
    X = 0,
    Y = 1,
    Both = 2,
};

SLOTFIT_ENUM(FlipEnum, X, Y, Both);

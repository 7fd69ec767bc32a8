// What the room's character is doing.
#pragma once

#include <cstdint>

#include "platform/content/EnumNames.h"

enum class playerState : int32_t {
    none = 0,  // busy at an item
    sleep = 1,
    move = 2,
    idle = 3,
};

SLOTFIT_ENUM(playerState, none, sleep, move, idle);

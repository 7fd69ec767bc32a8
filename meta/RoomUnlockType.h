// How a locked room item is unlocked.
#pragma once

#include <cstdint>

#include "platform/content/EnumNames.h"

enum class RoomUnlockType : int32_t {
    Coin = 0,   // 200 coins
    Video = 1,  // one rewarded video
    Bonus = 2,  // unlocked from the first start
};

SLOTFIT_ENUM(RoomUnlockType, Coin, Video, Bonus);

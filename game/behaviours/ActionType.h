// What one scripted action of an InteractAction does.
#pragma once

#include <cstdint>

#include "platform/content/EnumNames.h"

enum class ActionType : int32_t {
    ShowHide = 0,
    Move = 1,
    Rotate = 2,
    Scale = 3,
    Wait = 4,
    Shake = 5,
    Fade = 6,
    CustomAction = 7,
};

SLOTFIT_ENUM(ActionType, ShowHide, Move, Rotate, Scale, Wait, Shake, Fade, CustomAction);

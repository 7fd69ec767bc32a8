// The stored state of one level; the integer values are what the settings store keeps.
#pragma once

#include "platform/content/EnumNames.h"

enum class LevelState : int { Null = 0, Lock = 1, Processing = 2, Pass = 3, UnlockByAds = 4 };

SLOTFIT_ENUM(LevelState, Null, Lock, Processing, Pass, UnlockByAds);

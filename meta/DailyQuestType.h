// The kinds of daily quest; the game controller counts the last three.
#pragma once

#include "platform/content/EnumNames.h"

enum class DailyQuestType : int { LoginToTheGame = 0, WinTheGame = 1, UseTheHint = 2, PassTheLevel = 3 };

SLOTFIT_ENUM(DailyQuestType, LoginToTheGame, WinTheGame, UseTheHint, PassTheLevel);

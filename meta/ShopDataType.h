// What a shop item is (a hat or a skin) and how it is unlocked.
#pragma once

#include "platform/content/EnumNames.h"

enum class ShopDataType : int { Hat = 0, Skin = 1 };
// Video: a rewarded video; Bonus: owned from the first start; Spin: won on the lucky spin only.
enum class ShopItemUnlockType : int { Video = 0, Bonus = 1, Spin = 2 };

SLOTFIT_ENUM(ShopDataType, Hat, Skin);
SLOTFIT_ENUM(ShopItemUnlockType, Video, Bonus, Spin);

// The group of a room item: of each group one item stands in its room at a time. The name also forms
// the analytics event of a purchase ("Room_Buy_Sofa").
#pragma once

#include <cstdint>

#include "platform/content/EnumNames.h"

enum class RoomGroup : int32_t {
    Window = 0,
    Sofa = 1,
    Table = 2,
    Shelf = 3,
    Tivi = 4,
    Carpet = 5,
    Pet = 6,
    Wall = 7,
    Bathtub = 8,
    Washstand = 9,
    Shower = 10,
    Room3Wall = 11,
    Room3Bed = 12,
    Room3Table = 13,
    Room3Lamp = 14,
    Room3Window = 15,
};

SLOTFIT_ENUM(RoomGroup, Window, Sofa, Table, Shelf, Tivi, Carpet, Pet, Wall, Bathtub, Washstand, Shower,
             Room3Wall, Room3Bed, Room3Table, Room3Lamp, Room3Window);

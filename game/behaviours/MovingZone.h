// Marks the walkable area of a room: the room looks for it under a tap (a 2D point test).
#pragma once

#include "platform/scene/Component.h"

class MovingZone : public Component {};

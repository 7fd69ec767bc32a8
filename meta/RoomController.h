// A marker of the room templates' root; it has no behaviour.
#pragma once

#include "platform/scene/Component.h"

class RoomController : public Component {};

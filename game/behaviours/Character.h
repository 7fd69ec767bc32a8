// Marks the character object of a scene, for the code that looks for it.
#pragma once

#include "platform/scene/Component.h"

class Character : public Component {};

/*
 * Registers Character, which adds nothing to Component, as a component type.
 */
#include "game/behaviours/Character.h"

#include "platform/content/TypeRegistry.h"

SLOTFIT_COMPONENT(Character);

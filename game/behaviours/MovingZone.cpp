/*
 * Only registers the component, which has no fields to describe.
 */
#include "game/behaviours/MovingZone.h"

#include "platform/content/TypeRegistry.h"

SLOTFIT_COMPONENT(MovingZone);

/*
 * Registers an empty component, so the type registry knows its type.
 */
#include "meta/RoomController.h"

#include "platform/content/TypeRegistry.h"

SLOTFIT_COMPONENT(RoomController);

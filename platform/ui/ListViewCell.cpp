/*
 * Registers ListViewCell with the type registry; its behaviour is in the header.
 */
#include "platform/ui/ListViewCell.h"

#include "platform/content/TypeRegistry.h"

SLOTFIT_COMPONENT(ListViewCell);

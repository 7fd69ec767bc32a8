/*
 * Registers Mask and exposes its one setting to the type registry.
 */
#include "platform/ui/Mask.h"

#include "platform/content/TypeRegistry.h"

void Mask::Describe(TypeBuilder<Mask>& t) {
    t.Field("showMaskGraphic", &Mask::showMaskGraphic);
}
SLOTFIT_COMPONENT(Mask);

/*
 * Lists the mask's padding for the type registry; no clipping is done here.
 */
#include "platform/ui/RectMask2D.h"

#include "platform/content/TypeRegistry.h"

void RectMask2D::Describe(TypeBuilder<RectMask2D>& t) {
    t.Field("padding", &RectMask2D::padding);
}
SLOTFIT_COMPONENT(RectMask2D);

/*
 * Registers the card for content, with Open and Close callable by name; its behaviour comes from
 * BasePopup.
 */
#include "ui/MoreLevelsPopup.h"

#include "platform/content/TypeRegistry.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"

void MoreLevelsPopup::Describe(TypeBuilder<MoreLevelsPopup>& t) {
    DescribeBase(t);
    t.Method("Open", &MoreLevelsPopup::Open).Method("Close", &MoreLevelsPopup::Close);
}
SLOTFIT_COMPONENT(MoreLevelsPopup);

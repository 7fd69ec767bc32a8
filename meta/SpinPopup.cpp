#include "meta/SpinPopup.h"

#include "platform/content/TypeRegistry.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"

void SpinPopup::Describe(TypeBuilder<SpinPopup>& t) {
    DescribeBase(t);
    t.Method("Open", &SpinPopup::Open).Method("Close", &SpinPopup::Close);
}
SLOTFIT_COMPONENT(SpinPopup);

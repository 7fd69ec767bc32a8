#include "meta/ShopCoinPopup.h"

#include "platform/content/TypeRegistry.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"

void ShopCoinPopup::Describe(TypeBuilder<ShopCoinPopup>& t) {
    DescribeBase(t);
    t.Method("Open", &ShopCoinPopup::Open).Method("Close", &ShopCoinPopup::Close);
}
SLOTFIT_COMPONENT(ShopCoinPopup);

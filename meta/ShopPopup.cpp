#include "meta/ShopPopup.h"

#include "platform/content/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"

void ShopPopup::Describe(TypeBuilder<ShopPopup>& t) {
    DescribeBase(t);
    t.Method("Open", &ShopPopup::Open)
        .Method("Close", &ShopPopup::Close)
        .Method("OnSetUp", &ShopPopup::OnSetUp)
        .Method("FirtInit", &ShopPopup::FirtInit);
}
SLOTFIT_COMPONENT(ShopPopup);

void ShopPopup::OnSetUp() {
    Log::Info("ShopPopup.OnSetUp");
}

void ShopPopup::FirtInit() {
    Log::Info("ShopPopup.FirtInit");
}

#include "meta/ShopPopup.h"

#include "platform/content/TypeRegistry.h"
#include "platform/log/Log.h"

void ShopPopup::Describe(TypeBuilder<ShopPopup>& t) {
    t.Method("OnSetUp", &ShopPopup::OnSetUp).Method("FirtInit", &ShopPopup::FirtInit);
}
SLOTFIT_COMPONENT(ShopPopup);

void ShopPopup::OnSetUp() {
    Log::Info("ShopPopup.OnSetUp");
}

void ShopPopup::FirtInit() {
    Log::Info("ShopPopup.FirtInit");
}

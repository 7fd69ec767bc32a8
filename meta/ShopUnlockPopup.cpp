#include "meta/ShopUnlockPopup.h"

#include "platform/content/TypeRegistry.h"
#include "platform/log/Log.h"

void ShopUnlockPopup::Describe(TypeBuilder<ShopUnlockPopup>& t) {
    t.Method("OnOpen", &ShopUnlockPopup::OnOpen);
}
SLOTFIT_COMPONENT(ShopUnlockPopup);

void ShopUnlockPopup::OnOpen() {
    Log::Info("ShopUnlockPopup.OnOpen");
}

#include "meta/RoomShopPopup.h"

#include "platform/content/TypeRegistry.h"
#include "platform/log/Log.h"

void RoomShopPopup::Describe(TypeBuilder<RoomShopPopup>& t) {
    t.Method("FirtInit", &RoomShopPopup::FirtInit).Method("RefreshShop", &RoomShopPopup::RefreshShop);
}
SLOTFIT_COMPONENT(RoomShopPopup);

void RoomShopPopup::FirtInit() {
    Log::Info("RoomShopPopup.FirtInit");
}

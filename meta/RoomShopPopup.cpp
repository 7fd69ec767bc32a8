/*
 * Runs the vehicle list: finds the chosen entry by its stored ID, has the entries update their
 * status, and shows or hides the popup. ChangeVehicle announces a new choice through
 * On_Vehicle_Changed, and a listener can then ask CurrentVehicle for the entry. The chosen ID
 * lives in LocalStorage and not here, so it has to be stored before ChangeVehicle is called.
 */
#include "meta/RoomShopPopup.h"

#include "core/EventDispacher.h"
#include "core/EventName.h"
#include "core/LocalStorage.h"
#include "meta/ShopVehicleItem.h"
#include "platform/content/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UIFades.h"
#include "ui/CoinContainer.h"
#include "ui/UIController.h"

void RoomShopPopup::Describe(TypeBuilder<RoomShopPopup>& t) {
    t.Field("_container", &RoomShopPopup::_container)
        .Field("ShopVehicleItems", &RoomShopPopup::ShopVehicleItems)
        .Field("_vehicleToggle", &RoomShopPopup::_vehicleToggle)
        .Field("_vehicleTab", &RoomShopPopup::_vehicleTab)
        .Field("_vehiclePreview", &RoomShopPopup::_vehiclePreview);
    t.Method("FirtInit", &RoomShopPopup::FirtInit)
        .Method("RefreshShop", &RoomShopPopup::RefreshShop)
        .Method("ChangeVehicle", &RoomShopPopup::ChangeVehicle)
        .Method("OnToggleChange", &RoomShopPopup::OnToggleChange)
        .Method("OnOpen", &RoomShopPopup::OnOpen)
        .Method("OnClose", &RoomShopPopup::OnClose);
}
SLOTFIT_COMPONENT(RoomShopPopup);

RoomShopPopup* RoomShopPopup::Current() {
    UIController* ui = UIController::Instance.Get();
    return ui ? ui->roomShopPopup.Get() : nullptr;
}

ShopVehicleItem* RoomShopPopup::CurrentVehicle() const {
    const int id = LocalStorage::CurrentVehicleActive();
    // Null entries are skipped and the first match wins, so a second entry with the same VehicleID
    // would not be returned.
    for (const Ref<ShopVehicleItem>& item : ShopVehicleItems)
        if (item && item->VehicleID == id) return item.Get();
    return nullptr;
}

void RoomShopPopup::RefreshShop() {
    for (const Ref<ShopVehicleItem>& item : ShopVehicleItems)
        if (ShopVehicleItem* i = item.Get()) i->CheckItemStatus();
}

void RoomShopPopup::FirtInit() {
    Log::Info("RoomShopPopup.FirtInit");
    // The front entry is also in this loop, so its status 1 has to be written afterwards. A later
    // call would put the other entries back to 0.
    for (const Ref<ShopVehicleItem>& item : ShopVehicleItems)
        if (ShopVehicleItem* i = item.Get()) i->SaveItemStatus(0);
    if (!ShopVehicleItems.empty() && ShopVehicleItems.front()) ShopVehicleItems.front()->SaveItemStatus(1);
}

void RoomShopPopup::ChangeVehicle() {
    ShopVehicleItem* current = CurrentVehicle();
    LocalStorage::SetCurrentVehicleActive(LocalStorage::CurrentVehicleActive());
    Log::Info(std::string("Current Vehicle: ") +
              (current ? current->sceneObject()->name : std::string("none")));
    // The entries are refreshed before the event goes out, so listeners run after the list has
    // been updated.
    RefreshShop();
    EventDispacher::Dispatch(EventName::On_Vehicle_Changed);
}

void RoomShopPopup::OnToggleChange(bool) {
    // The state comes from the toggle itself and not from the argument. Without a toggle it counts
    // as off, which hides both the tab and the preview.
    const bool on = _vehicleToggle && _vehicleToggle->IsOn();
    if (SceneObject* tab = _vehicleTab.Get()) tab->SetActive(on);
    if (SceneObject* preview = _vehiclePreview.Get()) preview->SetActive(on);
}

void RoomShopPopup::OnOpen() {
    sceneObject()->SetActive(true);
    if (CanvasGroup* group = _container.Get()) UIFades::Fade(*group, 1.0f, kFade);
    if (UIController* ui = UIController::Instance.Get())
        if (CoinContainer* coins = ui->coinContainer.Get()) coins->Hide();
}

void RoomShopPopup::OnClose() {
    // OnOpen does not reset the alpha, so leaving it at 0 here is what prepares the fade of the
    // next opening.
    if (CanvasGroup* group = _container.Get()) group->SetAlpha(0.0f);
    sceneObject()->SetActive(false);
    if (UIController* ui = UIController::Instance.Get())
        if (CoinContainer* coins = ui->coinContainer.Get()) coins->Show();
}

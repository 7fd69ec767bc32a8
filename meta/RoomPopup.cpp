#include "meta/RoomPopup.h"

#include <string>

#include "platform/content/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"

void RoomPopup::Describe(TypeBuilder<RoomPopup>& t) {
    t.Field("_container", &RoomPopup::_container)
        .Field("btnNotification", &RoomPopup::btnNotification)
        .Field("IsUnlockAll", &RoomPopup::IsUnlockAll)
        .Field("RoomOpenID", &RoomPopup::RoomOpenID);
    t.Method("InitializeData", &RoomPopup::InitializeData)
        .Method("OnOpen", &RoomPopup::OnOpen)
        .Method("OnClose", &RoomPopup::OnClose)
        .Method("OnClickClose", &RoomPopup::OnClickClose)
        .Method("CheckNotifitaion", &RoomPopup::CheckNotifitaion);
}
SLOTFIT_COMPONENT(RoomPopup);

void RoomPopup::InitializeData() {
    RoomOpenID = 1;
}

void RoomPopup::OnOpen() {
    Log::Info("RoomPopup.OnOpen room " + std::to_string(RoomOpenID));
    sceneObject()->SetActive(true);
    if (SceneObject* panel = _container.Get()) panel->SetActive(true);
}

void RoomPopup::OnClose() {
    if (SceneObject* panel = _container.Get()) panel->SetActive(false);
    sceneObject()->SetActive(false);
}

void RoomPopup::OnClickClose() {
    OnClose();
}

void RoomPopup::CheckNotifitaion(int coin) {
    if (SceneObject* badge = btnNotification.Get()) badge->SetActive(coin >= kBadgeCoins && !IsUnlockAll);
}

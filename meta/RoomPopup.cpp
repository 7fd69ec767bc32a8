#include "meta/RoomPopup.h"

#include <string>

#include "game/GameController.h"
#include "platform/content/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"
#include "ui/BaseUI.h"
#include "ui/GamePlay.h"
#include "ui/MainMenu.h"
#include "ui/UIController.h"
#include "ui/Win.h"

void RoomPopup::Describe(TypeBuilder<RoomPopup>& t) {
    t.Field("_container", &RoomPopup::_container)
        .Field("btnNotification", &RoomPopup::btnNotification)
        .Field("IsUnlockAll", &RoomPopup::IsUnlockAll)
        .Field("RoomOpenID", &RoomPopup::RoomOpenID)
        .Field("roomsBuilt", &RoomPopup::roomsBuilt);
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

namespace {
bool ContainerShown(BaseUI* screen) {
    return screen && screen->container && screen->container->ActiveInHierarchy();
}
}  // namespace

void RoomPopup::OnOpen() {
    Log::Info("RoomPopup.OnOpen room " + std::to_string(RoomOpenID));
    sceneObject()->SetActive(true);
    if (SceneObject* panel = _container.Get()) panel->SetActive(true);
    // Where the player came from, so that closing leads back there.
    origin_ = Origin::None;
    UIController* ui = UIController::Instance.Get();
    if (!ui) return;
    if (ContainerShown(ui->mainMenu.Get())) {
        origin_ = Origin::Home;
        ui->mainMenu->OnClose();
    } else if (ContainerShown(ui->win.Get())) {
        origin_ = Origin::Win;
        ui->win->container->SetActive(false);
    } else if (GameController::Instance && GameController::Instance->currentLevelPrefab) {
        origin_ = Origin::Game;
    }
}

void RoomPopup::OnClose() {
    if (SceneObject* panel = _container.Get()) panel->SetActive(false);
    sceneObject()->SetActive(false);
    UIController* ui = UIController::Instance.Get();
    const Origin from = origin_;
    origin_ = Origin::None;
    if (!ui) return;
    switch (from) {
        case Origin::Home:
            if (ui->mainMenu) ui->mainMenu->OnOpen();
            break;
        case Origin::Win:
            if (ui->win && ui->win->container) ui->win->container->SetActive(true);
            break;
        case Origin::Game:
            if (GameController::Instance && GameController::Instance->currentLevelPrefab && ui->gamePlay)
                ui->gamePlay->OnOpen();
            break;
        case Origin::None:
            break;
    }
}

void RoomPopup::OnClickClose() {
    OnClose();
}

void RoomPopup::CheckNotifitaion(int coin) {
    if (SceneObject* badge = btnNotification.Get()) badge->SetActive(coin >= kBadgeCoins && !IsUnlockAll);
}

#include "ui/MainMenu.h"

#include "core/LocalStorage.h"
#include "core/SoundController.h"
#include "game/GameController.h"
#include "platform/content/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"
#include "ui/UIController.h"

void MainMenu::Describe(TypeBuilder<MainMenu>& t) {
    DescribeBase(t);
    t.Method("OnOpen", &MainMenu::OnOpen)
        .Method("OnClose", &MainMenu::OnClose)
        .Method("OnClickPlay", &MainMenu::OnClickPlay);
}
SLOTFIT_COMPONENT(MainMenu);

void MainMenu::OnOpen() {
    Log::Info("MainMenu.OnOpen");
    BaseUI::OnOpen();
}

void MainMenu::OnClose() {
    BaseUI::OnClose();
}

void MainMenu::OnClickPlay() {
    Ref<MainMenu> self(this);
    auto play = [self] {
        if (!self) return;
        self->OnClose();
        UIController* ui = UIController::Instance.Get();
        if (LocalStorage::IsPassedAllLevel()) {
            if (ui && ui->selectLevel) ui->selectLevel->OnOpen();
            return;
        }
        GameController* gc = GameController::Instance;
        if (!gc) return;
        gc->LoadLevel(LocalStorage::CurrentLevelID());
        if (SoundController* s = SoundController::Instance.Get())
            s->PlayBackgroundSound(s->listMusicGamePlay);
        gc->CheckShowUnlockItemPopup(gc->currentLevelID);
    };
    if (UIController* ui = UIController::Instance.Get())
        ui->StartFadeScreen(play);
    else
        play();
}

#include "ui/Win.h"

#include <string>

#include "core/LocalStorage.h"
#include "game/GameController.h"
#include "game/Level.h"
#include "platform/content/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"
#include "ui/TaskUtil.h"
#include "ui/UIController.h"

void Win::Describe(TypeBuilder<Win>& t) {
    DescribeBase(t);
    t.Field("currentLV", &Win::currentLV).Field("ready", &Win::ready);
    t.Method("OnOpen", &Win::OnOpen)
        .Method("OnClose", &Win::OnClose)
        .Method("OnClickNextLevel", &Win::OnClickNextLevel);
}
SLOTFIT_COMPONENT(Win);

void Win::OnOpen() {
    sceneObject()->SetActive(true);
    GameController* gc = GameController::Instance;
    currentLV = gc ? gc->currentLevelID : LocalStorage::CurrentLevelID();
    Log::Info("Win.OnOpen level " + std::to_string(currentLV));
    BaseUI::OnOpen();
    if (currentLV == LocalStorage::TotalLevel) LocalStorage::SetIsPassedAllLevel(true);
    ready = true;
    if (gc) gc->NextLevelData();
}

void Win::OnClose() {
    BaseUI::OnClose();
    sceneObject()->SetActive(false);
}

void Win::OnClickNextLevel() {
    if (!ready) return;
    ready = false;  // one tap per win
    Ref<Win> self(this);
    auto next = [self] {
        if (!self) return;
        self->OnClose();
        GameController* gc = GameController::Instance;
        UIController* ui = UIController::Instance.Get();
        if (!gc) return;
        if (self->currentLV == LocalStorage::TotalLevel) {
            gc->DestroyLevel();
            if (ui && ui->selectLevel) ui->selectLevel->OnOpen();
            return;
        }
        gc->NextLevel();
        TaskUtil::Delay(kUnlockCheckDelay, [] {
            if (GameController* g = GameController::Instance)
                if (Level* level = g->currentLevel.Get()) level->CheckShowUnlockPopup();
        });
    };
    if (UIController* ui = UIController::Instance.Get())
        ui->StartFadeScreen(next);
    else
        next();
}

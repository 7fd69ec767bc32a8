#include "ui/SelectLevel.h"

#include <glm/glm.hpp>

#include "core/SoundController.h"
#include "platform/content/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"
#include "ui/GamePlay.h"
#include "ui/UIController.h"

void SelectLevel::Describe(TypeBuilder<SelectLevel>& t) {
    DescribeBase(t);
    t.Field("showing", &SelectLevel::showing);
    t.Method("OnOpen", static_cast<void (SelectLevel::*)()>(&SelectLevel::OnOpen))
        .Method("OnClose", &SelectLevel::OnClose)
        .Method("OnClickBack", &SelectLevel::OnClickBack);
}
SLOTFIT_COMPONENT(SelectLevel);

void SelectLevel::OnOpen() {
    Log::Info("SelectLevel.OnOpen");
    if (SceneObject* c = container.Get()) {
        c->SetActive(true);
        c->transform.localPosition = glm::vec3(0.0f);
    }
    if (SoundController* s = SoundController::Instance.Get()) s->PlayBackgroundSound(s->listMusicSelectLevel);
    if (UIController* ui = UIController::Instance.Get())
        if (GamePlay* g = ui->gamePlay.Get()) g->OnClose();
    showing = true;
}

void SelectLevel::OnClose() {
    showing = false;
    BaseUI::OnClose();
}

void SelectLevel::OnClickBack() {
    Ref<SelectLevel> self(this);
    auto back = [self] {
        if (!self) return;
        self->OnClose();
        UIController* ui = UIController::Instance.Get();
        if (ui && ui->mainMenu) ui->mainMenu->OnOpen();
        if (SoundController* s = SoundController::Instance.Get())
            s->PlayBackgroundSound(s->listMusicMainMenu);
    };
    if (UIController* ui = UIController::Instance.Get())
        ui->StartFadeScreen(back);
    else
        back();
}

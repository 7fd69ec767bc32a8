#include "app/GameState.h"

#include "core/LocalStorage.h"
#include "game/GameController.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Image.h"
#include "ui/BasePopup.h"
#include "ui/BaseUI.h"
#include "ui/UIController.h"

nlohmann::json GameState::Describe() {
    nlohmann::json s;
    UIController* ui = UIController::Instance.Get();
    BaseUI* current = ui ? ui->currentUI.Get() : nullptr;
    s["currentUI"] = current ? nlohmann::json(current->TypeName()) : nlohmann::json(nullptr);
    s["level"] =
        GameController::Instance ? GameController::Instance->currentLevelID : LocalStorage::CurrentLevelID();
    s["coins"] = LocalStorage::Coin();
    s["hints"] = LocalStorage::Hint();
    s["skips"] = LocalStorage::Skip();
    nlohmann::json open = nlohmann::json::array();
    if (Engine* e = Engine::Current()) {
        for (BaseUI* screen : e->GetScene().FindObjectsOfType<BaseUI>()) open.push_back(screen->TypeName());
        for (BasePopup* popup : e->GetScene().FindObjectsOfType<BasePopup>())
            open.push_back(popup->TypeName());
    }
    s["open"] = open;
    s["fading"] = ui && ui->fadeScreenImage && ui->fadeScreenImage->sceneObject()->ActiveInHierarchy();
    return s;
}

bool GameState::FinishRewardedVideo(bool) {
    // Rewarded videos are granted at once until the video overlay exists.
    return false;
}

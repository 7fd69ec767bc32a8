#include "app/Autoplay.h"

#include <nlohmann/json.hpp>
#include <ostream>

#include "app/GameApp.h"
#include "game/GameController.h"
#include "game/ItemInGame.h"
#include "game/ItemInGameSlot.h"
#include "game/Level.h"
#include "platform/frontend/StopRequest.h"
#include "platform/scene/Engine.h"
#include "platform/time/Time.h"
#include "ui/GamePlay.h"
#include "ui/ItemInGameUI.h"
#include "ui/UIController.h"

using Json = nlohmann::json;

Autoplay::Autoplay(Engine& engine)
    : engine_(engine), hooks_(GameApp::MakeDriverHooks(engine)), driver_(engine, hooks_) {}

Json Autoplay::ScreenOf(SceneObject* o) {
    // Positions come from the objects themselves: bar buttons share one name, so paths are ambiguous.
    auto p = hooks_.screenPosition(o);
    if (!p) return nullptr;
    return Json::array({p->x, p->y});
}

Json Autoplay::Send(const Json& cmd) {
    return driver_.HandleLine(cmd.dump());
}

bool Autoplay::PressAny(std::initializer_list<const char*> handlers) {
    for (const char* h : handlers)
        if (Send({{"cmd", "press"}, {"handler", h}})["ok"].get<bool>()) return true;
    return false;
}

bool Autoplay::PlayOneMove() {
    GameController* gc = GameController::Instance;
    Level* level = gc ? gc->currentLevel.Get() : nullptr;
    UIController* ui = UIController::Instance.Get();
    if (!level || !ui || !ui->gamePlay || ui->currentUI.Get() != ui->gamePlay.Get()) return false;
    if (level->winGame() || level->isBlocked || level->isWin) return false;

    std::vector<ItemInGameSlot*> candidates;
    if (level->isUseSpecialSlot && level->specialSlot) {
        candidates.push_back(level->specialSlot.Get());
    } else {
        for (auto& s : level->slots)
            if (s && s->sceneObject()->ActiveInHierarchy()) candidates.push_back(s.Get());
    }
    for (ItemInGameSlot* slot : candidates) {
        if (slot->True()) continue;
        ItemInGame* item = slot->targetItem.Get();
        if (!item || !item->itemInGameUI) continue;
        Json from;
        from = ScreenOf(item->currentSlot ? item->currentSlot->sceneObject()
                                          : item->itemInGameUI->sceneObject());
        const Json to = ScreenOf(slot->sceneObject());
        if (from.is_null() || to.is_null()) continue;
        Send({{"cmd", "drag"}, {"from", from}, {"to", to}, {"seconds", 0.3}});
        Send({{"cmd", "advance"}, {"seconds", 0.4}});
        return true;
    }
    // Every open slot holds its own item: the special item waits behind its video.
    if (level->specialSlot && !level->isUseSpecialSlot) {
        ItemInGame* special = level->specialSlot->targetItem.Get();
        if (special && special->itemInGameUI) {
            const Json at = ScreenOf(special->itemInGameUI->sceneObject());
            if (!at.is_null()) {
                Send({{"cmd", "tap"}, {"x", at[0]}, {"y", at[1]}});
                Send({{"cmd", "advance"}, {"seconds", 0.5}});
                return true;
            }
        }
    }
    return false;
}

int Autoplay::Run(std::ostream& out, int maxLevels, double maxSeconds) {
    out << "Autoplay: playing up to " << maxLevels << " levels" << std::endl;
    int won = 0;
    Ref<Level> lastReported;  // the instance, not the number: the number moves on before the next level loads
    while (won < maxLevels && Time::time < maxSeconds && !StopRequest::Requested()) {
        GameController* gc = GameController::Instance;
        Level* level = gc ? gc->currentLevel.Get() : nullptr;
        if (level && level->isWin && lastReported.Get() != level) {
            lastReported = Ref<Level>(level);
            ++won;
            out << level->sceneObject()->name << " won at " << Time::time << " s" << std::endl;
        }
        if (PlayOneMove()) continue;
        // Popups first, the one on top first: they cover the screen whose button would be pressed next.
        if (PressAny({"RoomPopup.OnClickClose", "RatePopup.OnClose", "Win.OnClickNextLevel",
                      "TapToPlayPopup.OnClickClose", "MainMenu.OnClickPlay"})) {
            Send({{"cmd", "advance"}, {"seconds", 0.5}});
            continue;
        }
        Send({{"cmd", "advance"}, {"seconds", 0.25}});
    }
    if (StopRequest::Requested()) {
        out << "Autoplay: stopped after " << won << " levels won in " << Time::time << " s of game time"
            << std::endl;
        return 0;
    }
    // The win screen opens a few seconds after the last win and records the level passed.
    Send({{"cmd", "advance"}, {"seconds", 4.0}});
    out << "Autoplay: " << won << " levels won in " << Time::time << " s of game time" << std::endl;
    return won > 0 ? 0 : 1;
}

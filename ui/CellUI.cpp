/*
 * Draws a level cell from the stored level state and acts on a tap according to that same state.
 * SetData and OnClick both ask LevelExists first and StateOfLevel second, so a level not made yet
 * is handled before its stored state counts. A playable level goes straight to StartLevel; a
 * locked one gets there through the reward callback, which stores the unlock first.
 */
#include "ui/CellUI.h"

#include <string>

#include "core/LocalStorage.h"
#include "core/SoundController.h"
#include "game/GameController.h"
#include "game/LevelStars.h"
#include "platform/content/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/Bridge.h"
#include "ui/GamePlay.h"
#include "ui/MoreLevelsPopup.h"
#include "ui/SelectLevel.h"
#include "ui/StarRow.h"
#include "ui/UIController.h"

namespace {

const char* StateName(LevelState s) {
    const std::string* name = EnumToName(s);
    // A state without a registered name is logged as "Null" instead of following a null pointer.
    return name ? name->c_str() : "Null";
}

}  // namespace

void CellUI::Describe(TypeBuilder<CellUI>& t) {
    t.Field("ID", &CellUI::ID)
        .Field("container", &CellUI::container)
        .Field("textLevelID", &CellUI::textLevelID)
        .Field("bgImage", &CellUI::bgImage)
        .Field("spritePass", &CellUI::spritePass)
        .Field("spritePlaying", &CellUI::spritePlaying)
        .Field("spriteLock", &CellUI::spriteLock)
        .Field("ico_Done", &CellUI::ico_Done)
        .Field("ico_Playing", &CellUI::ico_Playing)
        .Field("ico_WatchAds", &CellUI::ico_WatchAds)
        .Field("button", &CellUI::button)
        .Field("comingSoon", &CellUI::comingSoon)
        .Field("spriteComingSoon", &CellUI::spriteComingSoon)
        .Field("starRow", &CellUI::starRow);
    t.Method("OnClick", &CellUI::OnClick);
}
SLOTFIT_COMPONENT(CellUI);

LevelState CellUI::StateOfLevel(int id) {
    GameController* gc = GameController::Instance;
    // Ids count from 1 and the list from 0: level 1 is levels[0], and id 0 or one past the end
    // gives Null.
    if (!gc || id < 1 || id > int(gc->levels.size())) return LevelState::Null;
    return gc->levels[size_t(id - 1)].State();
}

bool CellUI::LevelExists(int id) {
    GameController* gc = GameController::Instance;
    return !gc || gc->LevelExists(id);
}

void CellUI::SetData(int idCell) {
    const bool inList = idCell <= LocalStorage::TotalLevel;
    SetShown(container, inList);
    // A cell past the last level keeps its old ID and visuals, hidden with the container.
    if (!inList) return;

    ID = idCell;
    if (Text* text = textLevelID.Get()) text->SetText(std::to_string(ID));

    // A recycled cell may still have a tween running on it; it is killed first, or it would write
    // over the scale set next.
    Tweens::Kill(transform());
    transform().localScale = glm::vec3(1.0f);

    // All icons go off first, because each state below only turns its own on.
    SetShown(ico_Done, false);
    SetShown(ico_Playing, false);
    SetShown(ico_WatchAds, false);
    Image* bg = bgImage.Get();
    auto background = [bg](const std::shared_ptr<Sprite>& sprite) {
        if (bg) bg->sprite = sprite;
    };
    const bool exists = LevelExists(ID);
    SetShown(comingSoon, !exists);
    // Only a passed level that exists shows its best stars; otherwise the row is set to 0, which
    // clears what the cell's previous level left there.
    if (StarRow* row = starRow.Get())
        row->Show(exists && StateOfLevel(ID) == LevelState::Pass ? LevelStars::Best(ID) : 0);
    // A level not made yet still answers a tap, with the card saying more levels are on the way.
    if (Button* b = button.Get()) b->SetEnabled(true);
    if (!exists) {
        // Not made yet: whatever is stored for it, it is neither locked nor open.
        background(spriteComingSoon ? spriteComingSoon : spriteLock);
        return;
    }
    switch (StateOfLevel(ID)) {
        case LevelState::Lock:
            background(spriteLock);
            SetShown(ico_WatchAds, true);
            break;
        case LevelState::Processing:
        // A level unlocked by an ad looks the same as one in progress.
        case LevelState::UnlockByAds:
            background(spritePlaying);
            SetShown(ico_Playing, true);
            break;
        case LevelState::Pass:
            background(spritePass);
            SetShown(ico_Done, true);
            break;
        case LevelState::Null:
            break;
    }
}

void CellUI::OnClick() {
    // The tap works on its own copy of the number, since SetData can give this cell another level
    // later.
    const int id = ID;
    if (!LevelExists(id)) {
        Log::Infof("Level_{} is coming soon", id);
        if (UIController* ui = UIController::Instance.Get())
            if (MoreLevelsPopup* card = ui->moreLevelsPopup.Get()) card->Open();
        return;
    }
    const LevelState state = StateOfLevel(id);
    Log::Infof("Level_{}.state = {}", id, StateName(state));
    switch (state) {
        case LevelState::Pass:
        case LevelState::Processing:
        case LevelState::UnlockByAds:
            StartLevel(id);
            break;
        case LevelState::Lock: {
            // The reward callback can outlive the cell, so it holds a checked reference and the id
            // by value.
            Ref<CellUI> self(this);
            if (Bridge* bridge = Bridge::Instance())
                bridge->ShowRewardedAd([self, id] {
                    GameController* gc = GameController::Instance;
                    // Looked up and checked again, because the controller or its list may differ
                    // from when the tap came.
                    if (!gc || id < 1 || id > int(gc->levels.size())) return;
                    // Stored before the redraw, since SetData reads the state back to choose the
                    // icon.
                    gc->levels[size_t(id - 1)].SetState(LevelState::UnlockByAds);
                    // The list stays in sight until the fade covers it: show the cell as open.
                    if (self && self->ID == id) self->SetData(id);
                    // Needs no cell, so the level starts even if the cell is gone or now shows
                    // another one.
                    StartLevel(id);
                });
            break;
        }
        case LevelState::Null:
            break;
    }
    // Reached for every level that exists, whatever its state, and for a locked one without
    // waiting for the reward; a level not made yet has returned above.
    if (GameController* gc = GameController::Instance) gc->CheckShowUnlockItemPopup(id);
}

void CellUI::StartLevel(int id) {
    // Captures only the id and looks the controllers up when it runs, as the fade may call it
    // later.
    auto start = [id] {
        UIController* ui = UIController::Instance.Get();
        if (ui && ui->selectLevel) ui->selectLevel->OnClose();
        if (SoundController* s = SoundController::Instance.Get())
            s->PlayBackgroundSound(s->listMusicGamePlay);
        // The level is loaded before the gameplay screen opens, so that OnOpen finds it in place.
        if (GameController* gc = GameController::Instance) gc->LoadLevel(id);
        if (ui && ui->gamePlay) ui->gamePlay->OnOpen();
    };
    // Without a UI controller there is no fade to wait for, so the switch happens at once.
    if (UIController* ui = UIController::Instance.Get())
        ui->StartFadeScreen(start);
    else
        start();
}

/*
 * Draws a quest row from stored daily counts and handles its buttons. UpdateUI derives the look
 * from IsClaim and Earned, so it has to run again after either changes. A claim stores the row's
 * flag, adds its points to the total shared through DailyQuestController, then refreshes the
 * trophies, the popup's notification and the row itself. The go button leads into the last level,
 * behind a screen fade when a UIController exists.
 */
#include "meta/DailyQuestItemView.h"

#include <algorithm>

#include "core/LocalStorage.h"
#include "core/SoundController.h"
#include "game/GameController.h"
#include "meta/DailyPopup.h"
#include "meta/DailyQuestController.h"
#include "platform/content/TypeRegistry.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/GamePlay.h"
#include "ui/MainMenu.h"
#include "ui/UIController.h"

void DailyQuestItemView::Describe(TypeBuilder<DailyQuestItemView>& t) {
    t.Field("ID", &DailyQuestItemView::ID)
        .Field("Type", &DailyQuestItemView::Type)
        .Field("_pointEarned", &DailyQuestItemView::_pointEarned)
        .Field("_amount", &DailyQuestItemView::_amount)
        .Field("_progressImage", &DailyQuestItemView::_progressImage)
        .Field("_btnClaim", &DailyQuestItemView::_btnClaim)
        .Field("_btnGoto", &DailyQuestItemView::_btnGoto)
        .Field("_btnTick", &DailyQuestItemView::_btnTick)
        .Field("earned", &DailyQuestItemView::earned)
        .Field("_progressText", &DailyQuestItemView::_progressText);
    t.Method("OnClaimButtonClick", &DailyQuestItemView::OnClaimButtonClick)
        .Method("OnGotoButtonClick", &DailyQuestItemView::OnGotoButtonClick)
        .Method("UpdateUI", &DailyQuestItemView::UpdateUI);
}
SLOTFIT_COMPONENT(DailyQuestItemView);

namespace {
// The flag is keyed by quest ID, so two rows with the same ID would share one claimed state.
std::string QuestClaimKey(int id) {
    return std::string(LocalStorage::DailyQuestID) + std::to_string(id);
}
}  // namespace

bool DailyQuestItemView::IsClaim() const {
    return LocalStorage::GetBool(QuestClaimKey(ID), false);
}

void DailyQuestItemView::SetIsClaim(bool value) {
    LocalStorage::SetBool(QuestClaimKey(ID), value);
}

int DailyQuestItemView::Earned() const {
    switch (Type) {
        case DailyQuestType::LoginToTheGame:
            return 1;
        case DailyQuestType::WinTheGame:
            return DailyQuestController::AmountWinLevel();
        case DailyQuestType::UseTheHint:
            return DailyQuestController::AmountUseHint();
        case DailyQuestType::PassTheLevel:
            return DailyQuestController::AmountPassLevel();
    }
    // Reached when Type holds a number outside the enum: such a quest counts zero.
    return 0;
}

// Hides the three buttons, then shows one of them. With _amount 3, a count of 1 gives a third of
// the bar, "1/3" and the go button; a count of 5 gives a full bar, "3/3" and the claim button.
void DailyQuestItemView::UpdateUI() {
    SetShown(_btnClaim, false);
    SetShown(_btnGoto, false);
    SetShown(_btnTick, false);
    earned = Earned();
    Image* fill = _progressImage.Get();
    const bool claimed = IsClaim();
    if (claimed) {
        if (fill) fill->SetFillAmount(1.0f);
        SetShown(_btnTick, true);
    } else {
        // A target of zero must not be divided by; the bar is drawn full instead, matching the
        // claim button shown below.
        if (fill)
            fill->SetFillAmount(_amount > 0 ? std::clamp(float(earned) / float(_amount), 0.0f, 1.0f) : 1.0f);
        SetShown(earned < _amount ? _btnGoto : _btnClaim, true);
    }
    if (Text* text = _progressText.Get())
        text->text =
            std::to_string(claimed ? _amount : std::min(earned, _amount)) + "/" + std::to_string(_amount);
}

void DailyQuestItemView::OnClaimButtonClick() {
    if (!CanClaim()) return;
    // Stored before the points are added, so a further click fails CanClaim and adds nothing.
    SetIsClaim(true);
    if (SoundController* s = SoundController::Instance.Get()) s->PlayAudioClip(s->collectDailyQuestFx);
    // The new total has to be stored before the trophies update, since they compare it with their
    // own _point.
    DailyQuestController::SetTrophyPointEarned(
        LocalStorage::SaturatingAdd(DailyQuestController::TrophyPointEarned(), _pointEarned));
    DailyPopup* daily = nullptr;
    if (UIController* ui = UIController::Instance.Get()) daily = ui->dailyPopup.Get();
    if (DailyQuestController* c = sceneObject()->GetComponentInParent<DailyQuestController>())
        c->UpdateTrophy();
    if (daily) daily->ShowHideNotification();
    UpdateUI();
}

void DailyQuestItemView::OnGotoButtonClick() {
    UIController* ui = UIController::Instance.Get();
    // Captures nothing and looks the singletons up when it runs, because the fade may call it
    // after this method has returned.
    auto go = [] {
        UIController* u = UIController::Instance.Get();
        if (u && u->dailyPopup) u->dailyPopup->OnClose();
        if (u && u->mainMenu) u->mainMenu->OnClose();
        if (GameController* gc = GameController::Instance) gc->LoadLevel(LocalStorage::LastLevel());
        if (u && u->gamePlay) u->gamePlay->OnOpen();
        if (SoundController* s = SoundController::Instance.Get())
            s->PlayBackgroundSound(s->listMusicGamePlay);
    };
    if (ui)
        ui->StartFadeScreen(go);
    else
        go();
}

/*
 * Shows one trophy of the daily points bar and pays out its coins. Its state comes from three
 * stored values: its own claimed flag, the points earned by quests, and the mark left by the last
 * trophy claimed. UpdateUI turns these into a gift animation and a button state; OnTrophyClick
 * changes them and redraws.
 */
#include "meta/DailyQuestTrophy.h"

#include "core/LocalStorage.h"
#include "core/SoundController.h"
#include "meta/DailyPopup.h"
#include "meta/DailyQuestController.h"
#include "platform/content/TypeRegistry.h"
#include "platform/scene/SceneObject.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/Button.h"
#include "ui/UIController.h"

void DailyQuestTrophy::Describe(TypeBuilder<DailyQuestTrophy>& t) {
    t.Field("_giftSkeleton", &DailyQuestTrophy::_giftSkeleton)
        .Field("_button", &DailyQuestTrophy::_button)
        .Field("_point", &DailyQuestTrophy::_point)
        .Field("_coinEarn", &DailyQuestTrophy::_coinEarn);
    t.Method("OnTrophyClick", &DailyQuestTrophy::OnTrophyClick)
        .Method("UpdateUI", &DailyQuestTrophy::UpdateUI);
}
SLOTFIT_COMPONENT(DailyQuestTrophy);

namespace {
// Keyed by the points needed, not by an ID: trophies with equal _point would share a flag, and
// changing _point in content leaves the old flag behind.
std::string TrophyClaimKey(int point) {
    return std::string(LocalStorage::TrophyID) + std::to_string(point);
}
}  // namespace

bool DailyQuestTrophy::IsClaim() const {
    return LocalStorage::GetBool(TrophyClaimKey(_point), false);
}

void DailyQuestTrophy::SetIsClaim(bool value) {
    LocalStorage::SetBool(TrophyClaimKey(_point), value);
}

bool DailyQuestTrophy::CanClaim() const {
    return !IsClaim() && DailyQuestController::TrophyPointEarned() >= _point;
}

void DailyQuestTrophy::UpdateUI() {
    // An inactive trophy keeps its old look, so UpdateUI must be called again once it is shown.
    if (!sceneObject()->ActiveInHierarchy()) return;
    Button* button = _button.Get();
    if (button) button->interactable = false;
    const char* anim = "off";
    // The mark also turns off lower trophies: after a claim at 60, one at 40 fails 60 < 40 and
    // shows "off".
    if (DailyQuestController::TrophyPointClaim() < _point && !IsClaim()) {
        if (DailyQuestController::TrophyPointEarned() >= _point) {
            anim = "unlock";
            if (button) button->interactable = true;
        } else {
            anim = "on";
        }
    }
    if (SkeletonGraphic* gift = _giftSkeleton.Get())
        if (AnimationState* state = gift->AnimationState()) state->SetAnimation(0, anim, true);
}

void DailyQuestTrophy::OnTrophyClick() {
    if (!CanClaim()) return;
    SettingsStore::Transaction together;  // claimed and paid land together
    SetIsClaim(true);
    if (SoundController* s = SoundController::Instance.Get()) s->PlayAudioClip(s->collectDailyQuestFx);
    DailyQuestController::SetTrophyPointClaim(_point);
    // Redrawn after both the flag and the mark are stored, as it reads them back.
    UpdateUI();
    UIController* ui = UIController::Instance.Get();
    if (!ui) return;
    if (DailyPopup* daily = ui->dailyPopup.Get()) daily->ShowHideNotification();
    ui->StartFlyViewCoin(sceneObject()->transform.Position(), _coinEarn, nullptr);
}

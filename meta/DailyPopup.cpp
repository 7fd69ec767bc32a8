/*
 * Opens and closes the daily popup and keeps the badge on the menu button in step with what can be
 * claimed. Quest and reward logic stays in the two controllers, which are reached through
 * references that may be empty, so each is tested before use. OnOpen picks the tab, then checks
 * the rewards; OnClose may claim, then hides the popup. Both end up in ShowHideNotification.
 */
#include "meta/DailyPopup.h"

#include "meta/DailyQuestController.h"
#include "meta/DailyRewardController.h"
#include "meta/ShopUnlockItem.h"
#include "platform/content/TypeRegistry.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UIFades.h"
#include "ui/UIToggle.h"

// Registers fields and methods under these strings. They are separate from the C++ names, so
// renaming a member does not rename its entry.
void DailyPopup::Describe(TypeBuilder<DailyPopup>& t) {
    t.Field("_container", &DailyPopup::_container)
        .Field("DailyQuestController", &DailyPopup::DailyQuestController)
        .Field("DailyRewardController", &DailyPopup::DailyRewardController)
        .Field("_toggles", &DailyPopup::_toggles)
        .Field("_btnNotification", &DailyPopup::_btnNotification)
        .Field("_unlockRandomItem", &DailyPopup::_unlockRandomItem);
    t.Method("OnOpen", &DailyPopup::OnOpen)
        .Method("OnClose", &DailyPopup::OnClose)
        .Method("CheckReward", &DailyPopup::CheckReward)
        .Method("OnToggleChange", &DailyPopup::OnToggleChange);
}
SLOTFIT_COMPONENT(DailyPopup);

bool DailyPopup::IsOpen() const {
    return sceneObject()->ActiveInHierarchy();
}

void DailyPopup::OnOpen() {
    if (CanvasGroup* group = _container.Get()) {
        UIFades::Fade(*group, 1.0f, kFadeIn);
    }
    sceneObject()->SetActive(true);
    // The leading :: names the class, because inside DailyPopup the plain name means the member of
    // the same name.
    const ::DailyQuestController* quests = DailyQuestController.Get();
    const bool questWaits = quests && quests->IsClaimAvailable();
    // Tabs: the quests when one can be claimed, else the calendar.
    if (_toggles.size() > 1) {
        // The two tabs get opposite values, so exactly one is asked to be on. The size test above
        // covers both indices.
        if (UIToggle* questTab = _toggles[1].Get()) questTab->IsOn(questWaits);
        if (UIToggle* rewardTab = _toggles[0].Get()) rewardTab->IsOn(!questWaits);
    }
    for (const Ref<UIToggle>& t : _toggles)
        if (t) t->OnToggleChange();
    CheckReward();
    if (ShopUnlockItem* offer = _unlockRandomItem.Get()) offer->TryGetRandomItem();
}

void DailyPopup::CheckReward() {
    if (::DailyQuestController* quests = DailyQuestController.Get()) quests->CheckReward();
    if (::DailyRewardController* rewards = DailyRewardController.Get()) rewards->CheckReward(false);
    ShowHideNotification();
}

// The new state is ignored: each toggle is called, so that the one going off is handled along with
// the one going on.
void DailyPopup::OnToggleChange(bool) {
    for (const Ref<UIToggle>& t : _toggles)
        if (t) t->OnToggleChange();
}

void DailyPopup::ShowHideNotification() {
    const ::DailyRewardController* rewards = DailyRewardController.Get();
    const ::DailyQuestController* quests = DailyQuestController.Get();
    // A missing controller counts as nothing waiting. The quests are asked only when the rewards
    // have not already said yes.
    const bool waits =
        (rewards && rewards->ShowHideNotification()) || (quests && quests->ShowHideNotification());
    if (SceneObject* badge = _btnNotification.Get()) badge->SetActive(waits);
}

void DailyPopup::OnClose() {
    // Back to transparent, so that the fade in OnOpen has something to fade from next time.
    if (CanvasGroup* group = _container.Get()) group->alpha = 0.0f;
    if (!_toggles.empty())
        if (const UIToggle* rewardTab = _toggles[0].Get())
            if (const Toggle* toggle = rewardTab->Toggle(); toggle && toggle->isOn)
                if (::DailyRewardController* rewards = DailyRewardController.Get()) rewards->ClaimWhenClose();
    sceneObject()->SetActive(false);
    // Comes after the claim, so the badge reflects what is still waiting.
    ShowHideNotification();
}

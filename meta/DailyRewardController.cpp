/*
 * Decides which day of the reward calendar is open and records claims. CheckReward reads the last
 * claimed day and its time from the settings, works out availableReward and pushes it to the day
 * items, which copy it in UpdateUI. It runs at once on enable and then every few seconds from
 * Update, so a day can open while the calendar is on screen. A day is claimable when
 * availableReward differs from lastReward.
 */
#include "meta/DailyRewardController.h"

#include <cmath>

#include "core/SoundController.h"
#include "meta/DailyRewardItem.h"
#include "platform/content/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/storage/SettingsStore.h"
#include "platform/time/Clock.h"
#include "platform/time/Time.h"

void DailyRewardController::Describe(TypeBuilder<DailyRewardController>& t) {
    t.Field("availableReward", &DailyRewardController::availableReward)
        .Field("lastReward", &DailyRewardController::lastReward)
        .Field("rewards", &DailyRewardController::rewards)
        .Field("timeToShow", &DailyRewardController::timeToShow);
    t.Method("ClaimPrize", &DailyRewardController::ClaimPrize)
        .Method("ClaimWhenClose", &DailyRewardController::ClaimWhenClose)
        .Method("Reset", &DailyRewardController::Reset);
}
SLOTFIT_COMPONENT(DailyRewardController);

void DailyRewardController::OnEnable() {
    CheckReward(false);
}

void DailyRewardController::Update() {
    CheckReward(true);
}

void DailyRewardController::RedrawDays() {
    for (const Ref<DailyRewardItem>& d : rewards)
        if (DailyRewardItem* item = d.Get()) item->UpdateUI();
}

void DailyRewardController::CheckReward(bool isRunOnUpdate) {
    // The timer gathers frame time until it reaches kCheckEvery, which saves reading the settings
    // and redrawing on each frame. A call with false skips the wait.
    if (isRunOnUpdate && timeToShow < kCheckEvery) {
        timeToShow += Time::deltaTime;
        return;
    }
    timeToShow = 0.0f;
    const SettingsStore& store = SettingsStore::Current();
    const std::string text = store.GetString(LAST_REWARD_TIME);
    lastReward = store.GetInt(LAST_REWARD, 0);
    std::optional<DateTime> parsed = text.empty() ? std::nullopt : DateTime::ParseRoundTrip(text);
    if (!text.empty() && !parsed)
        Log::Warning("DailyRewardController: unreadable " + std::string(LAST_REWARD_TIME));
    // No time stored, or one that cannot be read, counts as no claim yet and opens day 1.
    if (!parsed) {
        availableReward = 1;
        RedrawDays();
        return;
    }
    lastRewardTime = *parsed;
    const double elapsedHours = Clock::Now().SecondsSince(lastRewardTime) / 3600.0;
    Log::Info(" Last claim was " + std::to_string(int64_t(elapsedHours)) + " hours ago.");
    // Whole days since the stored time: a claim on Monday at 18:00 is stored as Monday 00:00:01,
    // so Tuesday at 00:00:01 gives 24 hours and 1 day.
    const int64_t wholeDays = int64_t(std::fabs(elapsedHours) / 24.0);
    // The absolute value above would count a clock set back two days as 2, so the sign is tested
    // as well.
    if (wholeDays < 1 || elapsedHours <= 0.0) {
        // Equal values mean that nothing can be claimed, and today's item shows its tick.
        availableReward = lastReward;
        RedrawDays();
    } else if (lastReward != int(rewards.size())) {
        // The next day in order, however many days have passed: after day 3, a gap of five days
        // still opens day 4.
        availableReward = lastReward + 1;
        RedrawDays();
        Log::Info(" Available Reward " + std::to_string(availableReward) + " Last Reward " +
                  std::to_string(lastReward));
    } else {
        // The run is over: day 1 again; the stored day stays until it is claimed.
        availableReward = 1;
        // Cleared in memory so that day 1 differs from it; in a calendar of one day both would
        // otherwise be 1 and the day could not be claimed again.
        lastReward = 0;
        RedrawDays();
    }
}

void DailyRewardController::ClaimPrize() {
    if (availableReward <= 0) {
        Log::Error("Error! The player is trying to claim the same reward twice.");
        return;
    }
    const DailyRewardItem* item = GetReward(availableReward);
    Log::Info(" Reward [" + (item ? item->sceneObject()->name : std::to_string(availableReward)) +
              "] Claimed!");
    SettingsStore& store = SettingsStore::Current();
    store.SetInt(LAST_REWARD, availableReward);
    store.SetString(LAST_REWARD_TIME, Clock::Now().Date().AddSeconds(1).ToRoundTrip());
    // Now equal to availableReward, so the redraw below makes the claimed item fail CanClaim.
    lastReward = store.GetInt(LAST_REWARD, 0);
    RedrawDays();
    if (SoundController* s = SoundController::Instance.Get()) s->PlayAudioClip(s->collectDailyBonusFx);
}

void DailyRewardController::ClaimWhenClose() {
    // The first claim redraws the items, so later ones in the loop are tested against the new
    // lastReward.
    for (const Ref<DailyRewardItem>& d : rewards)
        if (DailyRewardItem* item = d.Get(); item && item->CanClaim()) item->ClaimPrize();
}

bool DailyRewardController::ShowHideNotification() const {
    for (const Ref<DailyRewardItem>& d : rewards)
        if (const DailyRewardItem* item = d.Get(); item && item->CanClaim()) return true;
    return false;
}

DailyRewardItem* DailyRewardController::GetReward(int day) const {
    if (day < 1 || size_t(day) > rewards.size()) return nullptr;
    return rewards[size_t(day - 1)].Get();
}

// At 18:00:01 on the day of a claim this gives 86400 - 64800 = 21600 seconds; it turns negative
// once the next day is open.
double DailyRewardController::GetTimeDifference() const {
    return lastRewardTime.SecondsSince(Clock::Now()) + 24.0 * 3600.0;
}

// Clears the stored values only; the fields keep theirs until the next CheckReward.
void DailyRewardController::Reset() {
    SettingsStore& store = SettingsStore::Current();
    SettingsStore::Transaction together(store);  // the day and its time go together
    store.DeleteKey(LAST_REWARD_TIME);
    store.DeleteKey(LAST_REWARD);
}

/*
 * Keeps the daily quest counters and trophy points, and starts them afresh when a day has passed.
 * The numbers live in SettingsStore, not in this object, so they outlast it and the accessors read
 * them anew each time. CheckReward is the entry point: it compares the stored day stamp with the
 * clock, resets if needed, then redraws quests and trophies. TriggerQuestAmount raises a counter
 * during play and refreshes the quest views.
 */
#include "meta/DailyQuestController.h"

#include <algorithm>
#include <cmath>

#include "core/LocalStorage.h"
#include "meta/DailyPopup.h"
#include "meta/DailyQuestItemView.h"
#include "meta/DailyQuestTrophy.h"
#include "platform/content/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/storage/SettingsStore.h"
#include "platform/time/Clock.h"
#include "platform/ui/Image.h"
#include "ui/UIController.h"

void DailyQuestController::Describe(TypeBuilder<DailyQuestController>& t) {
    t.Field("_trophyFillImage", &DailyQuestController::_trophyFillImage)
        .Field("quests", &DailyQuestController::quests)
        .Field("trophies", &DailyQuestController::trophies);
    t.Method("CheckReward", &DailyQuestController::CheckReward)
        .Method("UpdateTrophy", &DailyQuestController::UpdateTrophy)
        .Method("ResetDailyVariable", &DailyQuestController::ResetDailyVariable);
}
SLOTFIT_COMPONENT(DailyQuestController);

namespace {
// A key that was never stored reads as 0.
int Stored(const char* key) {
    return SettingsStore::Current().GetInt(key, 0);
}
void Store(const char* key, int value) {
    SettingsStore::Current().SetInt(key, value);
}
// The day stamp is one second past midnight whatever the hour, so the 24 hours in CheckReward run
// from the start of the day, not from the time of play.
std::string TodayAtOneSecond() {
    return Clock::Now().Date().AddSeconds(1).ToRoundTrip();
}
}  // namespace

int DailyQuestController::AmountWinLevel() {
    return Stored(LocalStorage::QuestAmountWinLevel);
}
int DailyQuestController::AmountPassLevel() {
    return Stored(LocalStorage::QuestAmountPassLevel);
}
int DailyQuestController::AmountUseHint() {
    return Stored(LocalStorage::QuestAmountUseHint);
}
int DailyQuestController::TrophyPointEarned() {
    return Stored(LocalStorage::QuestTrophyPointEarned);
}
// Only stores the value; the bar shows it after the next UpdateTrophy.
void DailyQuestController::SetTrophyPointEarned(int value) {
    Store(LocalStorage::QuestTrophyPointEarned, value);
}
int DailyQuestController::TrophyPointClaim() {
    return Stored(LocalStorage::QuestTrophyPointClaim);
}
void DailyQuestController::SetTrophyPointClaim(int value) {
    Store(LocalStorage::QuestTrophyPointClaim, value);
}

void DailyQuestController::OnEnable() {
    CheckReward();
}

// Adds one to the counter behind `type`. The store is written before the views are looked up, so
// progress counts even when there is no UI.
void DailyQuestController::TriggerQuestAmount(DailyQuestType type) {
    const char* key = nullptr;
    switch (type) {
        case DailyQuestType::PassTheLevel:
            key = LocalStorage::QuestAmountPassLevel;
            break;
        case DailyQuestType::UseTheHint:
            key = LocalStorage::QuestAmountUseHint;
            break;
        case DailyQuestType::WinTheGame:
            key = LocalStorage::QuestAmountWinLevel;
            break;
        // A login has no counter, so key stays null and only the redraw follows.
        case DailyQuestType::LoginToTheGame:
            break;
    }
    if (key) Store(key, LocalStorage::SaturatingAdd(Stored(key), 1));
    if (UIController* ui = UIController::Instance.Get())
        if (DailyPopup* daily = ui->dailyPopup.Get())
            if (DailyQuestController* c = daily->DailyQuestController.Get()) c->RedrawQuests();
}

void DailyQuestController::CheckReward() {
    SettingsStore& store = SettingsStore::Current();
    std::optional<DateTime> parsed = DateTime::ParseRoundTrip(store.GetString(LAST_QUEST_TIME));
    if (!parsed) {
        // Absent (or unreadable): today is the first day.
        store.SetString(LAST_QUEST_TIME, TodayAtOneSecond());
        ResetDailyVariable();
        // Read back from the store, so the code below works from the stored stamp on a first day
        // too. If it still cannot be parsed, the day test is skipped.
        parsed = DateTime::ParseRoundTrip(store.GetString(LAST_QUEST_TIME));
    }
    if (parsed) {
        lastTime = *parsed;
        // The absolute difference means that a clock set back by a day or more also starts a new
        // day, instead of holding the quests until it catches up.
        const double hours = std::fabs(Clock::Now().SecondsSince(lastTime)) / 3600.0;
        // Whole days only: stamped at 00:00:01, 23:00 the same day gives 22.99 hours and 0, while
        // 00:00:01 the next day gives 24 and 1.
        if (int64_t(hours / 24.0) >= 1) {
            ResetDailyVariable();
            store.SetString(LAST_QUEST_TIME, TodayAtOneSecond());
        }
    }
    // Runs on each call, after a possible reset, so the views are updated from the new values.
    RedrawQuests();
    UpdateTrophy();
}

void DailyQuestController::RedrawQuests() {
    for (const Ref<DailyQuestItemView>& q : quests)
        if (DailyQuestItemView* quest = q.Get()) quest->UpdateUI();
}

void DailyQuestController::UpdateTrophy() {
    for (const Ref<DailyQuestTrophy>& t : trophies)
        if (DailyQuestTrophy* trophy = t.Get()) trophy->UpdateUI();
    // The cast keeps the fraction: half of kFullBar fills 0.5, where integer division would give
    // 0. Points beyond kFullBar stay at a full bar.
    if (Image* fill = _trophyFillImage.Get())
        fill->SetFillAmount(std::clamp(float(TrophyPointEarned()) / float(kFullBar), 0.0f, 1.0f));
}

// True as soon as one quest or trophy can be claimed; empty references are passed over.
// DailyPopup::OnOpen uses it to choose the tab.
bool DailyQuestController::IsClaimAvailable() const {
    for (const Ref<DailyQuestItemView>& q : quests)
        if (const DailyQuestItemView* quest = q.Get(); quest && quest->CanClaim()) return true;
    for (const Ref<DailyQuestTrophy>& t : trophies)
        if (const DailyQuestTrophy* trophy = t.Get(); trophy && trophy->CanClaim()) return true;
    return false;
}

// Zeroes the stored numbers before resetting the views, so a view that reads them meanwhile finds
// 0. It neither moves the day stamp nor redraws; CheckReward does both around it.
void DailyQuestController::ResetDailyVariable() {
    Store(LocalStorage::QuestAmountWinLevel, 0);
    Store(LocalStorage::QuestAmountPassLevel, 0);
    Store(LocalStorage::QuestAmountUseHint, 0);
    SetTrophyPointEarned(0);
    SetTrophyPointClaim(0);
    for (const Ref<DailyQuestItemView>& q : quests)
        if (DailyQuestItemView* quest = q.Get()) quest->ResetQuest();
    for (const Ref<DailyQuestTrophy>& t : trophies)
        if (DailyQuestTrophy* trophy = t.Get()) trophy->ResetTrophy();
}

// The daily reward calendar: one day can be claimed per calendar day, in order; a missed day keeps the
// run, and after the last day it starts again at day 1. The claim day is stored at 00:00:01, so the
// next day opens at that time on the following calendar day.
#pragma once

#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/time/DateTime.h"

template <typename T>
class TypeBuilder;
class DailyRewardItem;

class DailyRewardController : public Component {
  public:
    static constexpr const char* LAST_REWARD_TIME = "LastRewardTime";
    static constexpr const char* LAST_REWARD = "LastReward";

    DateTime lastRewardTime;
    int availableReward = 0;
    int lastReward = 0;
    std::vector<Ref<DailyRewardItem>> rewards;  // entry i is day i + 1
    float timeToShow = 0.0f;

    static void Describe(TypeBuilder<DailyRewardController>& t);

    static std::string GetLastRewardTimeKey() { return LAST_REWARD_TIME; }
    static std::string GetLastRewardKey() { return LAST_REWARD; }

    void OnEnable() override;
    void Update() override;

    void CheckReward(bool isRunOnUpdate);
    void ClaimPrize();
    void ClaimWhenClose();
    bool ShowHideNotification() const;
    DailyRewardItem* GetReward(int day) const;
    // Seconds until the next reward: lastRewardTime - now + 24 h.
    double GetTimeDifference() const;
    void Reset();

    static constexpr float kCheckEvery = 3.0f;

  private:
    void RedrawDays();
};

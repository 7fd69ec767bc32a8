// Stand-in until the daily reward lands: opening it shows a "coming soon" card; there is no reward to
// check yet. Its object also holds the daily quest and reward controllers the game starts after loading.
#pragma once

#include "ui/BasePopup.h"

template <typename T>
class TypeBuilder;

class DailyPopup : public BasePopup {
  public:
    static void Describe(TypeBuilder<DailyPopup>& t);

    // Whether today's reward is waiting; nothing waits until the feature lands.
    void CheckReward() {}
};

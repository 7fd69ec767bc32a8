// Stand-in until the daily reward lands: activating its object only logs the check it will run.
#pragma once

#include "platform/scene/Component.h"

template <typename T>
class TypeBuilder;

class DailyRewardController : public Component {
  public:
    static void Describe(TypeBuilder<DailyRewardController>& t);

    void OnEnable() override;
};

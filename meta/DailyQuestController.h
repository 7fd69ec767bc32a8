// Stand-in until daily quests land: counting a player action only logs it.
#pragma once

#include "meta/DailyQuestType.h"
#include "platform/scene/Component.h"

template <typename T>
class TypeBuilder;

class DailyQuestController : public Component {
  public:
    static void Describe(TypeBuilder<DailyQuestController>& t);

    static void TriggerQuestAmount(DailyQuestType type);
};

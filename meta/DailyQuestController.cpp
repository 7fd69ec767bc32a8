#include "meta/DailyQuestController.h"

#include "platform/content/TypeRegistry.h"
#include "platform/log/Log.h"

void DailyQuestController::Describe(TypeBuilder<DailyQuestController>&) {}
SLOTFIT_COMPONENT(DailyQuestController);

void DailyQuestController::TriggerQuestAmount(DailyQuestType type) {
    const std::string* name = EnumToName(type);
    Log::Info("DailyQuestController.TriggerQuestAmount " + (name ? *name : std::to_string(int(type))));
}

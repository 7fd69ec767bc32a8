#include "meta/DailyRewardController.h"

#include "platform/content/TypeRegistry.h"
#include "platform/log/Log.h"

void DailyRewardController::Describe(TypeBuilder<DailyRewardController>&) {}
SLOTFIT_COMPONENT(DailyRewardController);

void DailyRewardController::OnEnable() {
    Log::Info("DailyRewardController: check");
}

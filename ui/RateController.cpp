/*
 * Reads and writes two saved values through static methods that need no live component: the rated
 * flag goes through LocalStorage, the level through SettingsStore. The component itself only holds
 * the popup reference and occupies the Instance slot from Awake until OnDestroy.
 */
#include "ui/RateController.h"

#include "core/LocalStorage.h"
#include "platform/content/StaticInstances.h"
#include "platform/content/TypeRegistry.h"
#include "platform/storage/SettingsStore.h"
#include "ui/RatePopup.h"

void RateController::Describe(TypeBuilder<RateController>& t) {
    t.Field("ratePopup", &RateController::ratePopup);
}
SLOTFIT_COMPONENT(RateController);
SLOTFIT_STATIC_INSTANCE(RateController, RateController::Instance.Get());

bool RateController::HasRate() {
    return LocalStorage::GetBool(HasRateKey, false);
}

void RateController::SetHasRate(bool value) {
    LocalStorage::SetBool(HasRateKey, value);
}

// Gives 0 until a level has been stored.
int RateController::RateLevel() {
    return SettingsStore::Current().GetInt(RateLevelKey, 0);
}

void RateController::SetRateLevel(int value) {
    SettingsStore::Current().SetInt(RateLevelKey, value);
}

void RateController::Awake() {
    Instance.Claim(this, "RateController");
}

void RateController::OnDestroy() {
    Instance.Release(this);
}

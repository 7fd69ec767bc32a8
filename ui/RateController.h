// Whether the player has rated the game, and the level of the last rating prompt, in the settings
// store. RateLevel shares its key with LocalStorage::RateLevel.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/InstanceSlot.h"
#include "platform/scene/Ref.h"

template <typename T>
class TypeBuilder;
class RatePopup;

class RateController : public Component {
  public:
    static inline InstanceSlot<RateController> Instance;
    Ref<RatePopup> ratePopup;

    static constexpr const char* HasRateKey = "HasRateKey";
    static constexpr const char* RateLevelKey = "RateLevelKey";

    static bool HasRate();
    static void SetHasRate(bool value);
    static int RateLevel();
    static void SetRateLevel(int value);

    static void Describe(TypeBuilder<RateController>& t);

    void Awake() override;
    void OnDestroy() override;
};

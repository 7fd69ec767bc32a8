// The vehicle preview of the vehicle list: plays the chosen vehicle's idle animation.
#pragma once

#include "core/EventTable.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

template <typename T>
class TypeBuilder;
class SkeletonGraphic;

class RoomShopEventListener : public Component {
  public:
    Ref<SkeletonGraphic> _skeletonGraphic;

    static void Describe(TypeBuilder<RoomShopEventListener>& t);

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void UpdateVehicle();

  private:
    ListenerId listener_ = 0;
};

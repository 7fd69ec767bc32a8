// The vehicle list of the room screen: vehicles unlocked with rewarded videos (the first is free), the
// chosen one ridden by the room's character, and a preview of it.
#pragma once

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

template <typename T>
class TypeBuilder;
class CanvasGroup;
class SceneObject;
class ShopVehicleItem;
class Toggle;

class RoomShopPopup : public Component {
  public:
    Ref<CanvasGroup> _container;
    std::vector<Ref<ShopVehicleItem>> ShopVehicleItems;  // the first is the free vehicle
    Ref<Toggle> _vehicleToggle;
    Ref<SceneObject> _vehicleTab;
    Ref<SceneObject> _vehiclePreview;

    static void Describe(TypeBuilder<RoomShopPopup>& t);

    // The screen controller's vehicle list, or none.
    static RoomShopPopup* Current();

    // The entry of the chosen vehicle, or none when no entry has its ID.
    ShopVehicleItem* CurrentVehicle() const;
    void RefreshShop();
    void InitData() { RefreshShop(); }
    // First launch only.
    void FirtInit();
    void ChangeVehicle();
    void OnToggleChange(bool isOn);
    void OnOpen();
    void OnClose();

    static constexpr float kFade = 0.5f;
};

/*
 * Keeps a skeleton preview in step with the chosen vehicle, both when its object is enabled and
 * when On_Vehicle_Changed is dispatched. Both paths end in UpdateVehicle, which asks the vehicle
 * list for the current entry and loops that entry's idle animation. The subscription lasts from
 * Awake to OnDestroy, not from enable to disable.
 */
#include "meta/RoomShopEventListener.h"

#include <string>

#include "core/EventDispacher.h"
#include "core/EventName.h"
#include "meta/RoomShopPopup.h"
#include "meta/ShopVehicleItem.h"
#include "platform/content/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/skeleton/SkeletonGraphic.h"

void RoomShopEventListener::Describe(TypeBuilder<RoomShopEventListener>& t) {
    t.Field("_skeletonGraphic", &RoomShopEventListener::_skeletonGraphic);
    t.Method("UpdateVehicle", &RoomShopEventListener::UpdateVehicle);
}
SLOTFIT_COMPONENT(RoomShopEventListener);

void RoomShopEventListener::Awake() {
    Ref<RoomShopEventListener> self(this);
    listener_ = EventDispacher::AddListener(EventName::On_Vehicle_Changed, EventHandler<>([self] {
                                                if (self) self->UpdateVehicle();
                                            }));
}

void RoomShopEventListener::OnEnable() {
    UpdateVehicle();
}

void RoomShopEventListener::OnDestroy() {
    EventDispacher::RemoveListener(EventName::On_Vehicle_Changed, listener_);
}

void RoomShopEventListener::UpdateVehicle() {
    const RoomShopPopup* list = RoomShopPopup::Current();
    const ShopVehicleItem* vehicle = list ? list->CurrentVehicle() : nullptr;
    // With no list, or no entry matching the stored ID, the preview keeps the animation it already
    // has.
    if (!vehicle) return;
    Log::Info("Current Vehicle: " + vehicle->sceneObject()->name);
    if (SkeletonGraphic* preview = _skeletonGraphic.Get())
        if (AnimationState* state = preview->AnimationState())
            state->SetAnimation(0, vehicle->IdleAnim, true);
}

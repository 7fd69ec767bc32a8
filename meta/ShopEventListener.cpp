/*
 * Puts the stored hat or skin on the skeleton of its own object. Each instance listens to both
 * change events, but UpdateData drops calls for the kind that differs from _dataType. Events apply
 * at once, while enabling goes through a short delay. The ID is read from LocalStorage on every
 * update and ShopItemManager turns it into a skin name or an attachment.
 */
#include "meta/ShopEventListener.h"

#include "core/EventDispacher.h"
#include "core/EventName.h"
#include "core/LocalStorage.h"
#include "meta/ShopItemManager.h"
#include "platform/content/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "ui/TaskUtil.h"

void ShopEventListener::Describe(TypeBuilder<ShopEventListener>& t) {
    t.Field("_dataType", &ShopEventListener::_dataType).Field("applied", &ShopEventListener::applied);
    t.Method("UpdateHat", &ShopEventListener::UpdateHat).Method("UpdateSkin", &ShopEventListener::UpdateSkin);
}
SLOTFIT_COMPONENT(ShopEventListener);

void ShopEventListener::Awake() {
    // The world skeleton is preferred, and the UI one is looked up only when there is none. With
    // neither, the pointer stays null and UpdateData returns early.
    if (auto* world = sceneObject()->GetComponent<SkeletonAnimation>())
        _skeltonAnimation = world;
    else if (auto* ui = sceneObject()->GetComponent<SkeletonGraphic>())
        _skeltonAnimation = ui;
    Ref<ShopEventListener> self(this);
    hatListener_ = EventDispacher::AddListener(EventName::On_Hat_Changed, EventHandler<>([self] {
                                                   if (self) self->UpdateHat();
                                               }));
    skinListener_ = EventDispacher::AddListener(EventName::On_Skin_Changed, EventHandler<>([self] {
                                                    if (self) self->UpdateSkin();
                                                }));
}

void ShopEventListener::OnDestroy() {
    EventDispacher::RemoveListener(EventName::On_Hat_Changed, hatListener_);
    EventDispacher::RemoveListener(EventName::On_Skin_Changed, skinListener_);
}

void ShopEventListener::OnEnable() {
    Ref<ShopEventListener> self(this);
    const ShopDataType kind = _dataType;
    // A skin listener waits 10 ms and a hat listener 15 ms, which gives the order when both are
    // enabled together. The object may be gone after the wait, hence the test of the Ref.
    TaskUtil::Delay(kind == ShopDataType::Skin ? kSkinDelay : kHatDelay, [self, kind] {
        if (self) self->UpdateData(kind);
    });
}

void ShopEventListener::UpdateHat() {
    UpdateData(ShopDataType::Hat);
}

void ShopEventListener::UpdateSkin() {
    UpdateData(ShopDataType::Skin);
}

void ShopEventListener::UpdateData(ShopDataType type) {
    if (type != _dataType) return;
    Skeleton* skeleton = _skeltonAnimation ? _skeltonAnimation->Skeleton() : nullptr;
    const ShopItemManager* manager = ShopItemManager::Instance.Get();
    if (!skeleton || !manager) return;
    if (type == ShopDataType::Skin) {
        const int id = LocalStorage::CurrentSkinID();
        const std::string name = manager->SkinName(id);
        // With no name for the ID, the skeleton keeps its previous skin and applied stays as it
        // was. applied changes only after SetSkin reports success.
        if (name.empty())
            Log::Warning("ShopEventListener: no skin for skin " + std::to_string(id));
        else if (skeleton->SetSkin(name))
            applied = name;
        Log::Info("Update skin");
    } else {
        const int id = LocalStorage::CurrentHatID();
        const std::string attachment = manager->HatAttachment(id);
        // An empty attachment is an error only for IDs above 0. Hat 3 without one logs a warning
        // and leaves the old hat on, while hat 0 passes the empty name on to SetAttachment.
        if (id > 0 && attachment.empty())
            Log::Warning("ShopEventListener: no attachment for hat " + std::to_string(id));
        else if (skeleton->SetAttachment(manager->hatSlotName, attachment))
            applied = attachment;
        Log::Info("Update hat");
    }
}

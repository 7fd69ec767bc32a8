// Which picture a slot shows for one item. A pose may have no picture: the slot then draws the item's
// own sprite instead, and Show/Hide report that through their callback.
#pragma once

#include "core/Callback.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"

class ItemInGame;
template <typename T>
class RecordBuilder;

struct PoseHandle {
    Ref<ItemInGame> item;
    Ref<SceneObject> pose;  // may be missing

    // Activates the picture when it exists; the callback learns whether it does.
    void Show(const Callback<bool>& callback = nullptr) const { Switch(true, callback); }
    void Hide(const Callback<bool>& callback = nullptr) const { Switch(false, callback); }

    // Out of line: reading a reference to an item needs the item's whole type.
    static void Describe(RecordBuilder<PoseHandle>& b);

  private:
    void Switch(bool active, const Callback<bool>& callback) const {
        SceneObject* picture = pose.Get();
        if (picture) picture->SetActive(active);
        if (callback) callback(picture != nullptr);
    }
};

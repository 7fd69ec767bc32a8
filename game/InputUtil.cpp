/*
 * Each check casts a fresh UI ray at the current pointer position; they differ only in which hits
 * count.
 */
#include "game/InputUtil.h"

#include "platform/input/Pointer.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UIRaycaster.h"

bool InputUtil::CheckTouchUI() {
    return !UIRaycaster::RaycastAll(Pointer::State().position).empty();
}

bool InputUtil::CheckTouchUI_Ignore(const std::string& ignoreTag) {
    // The first hit that counts settles it, and a hit without an object counts even when a tag is
    // given.
    for (const UIRaycastHit& h : UIRaycaster::RaycastAll(Pointer::State().position))
        if (ignoreTag.empty() || !h.object || h.object->tag != ignoreTag) return true;
    return false;
}

/*
 * Sends a short stream of icons to a target and reports when they are gone. Collect starts a
 * routine that launches the icons at intervals; each icon then has a routine of its own that
 * creates it, adds it to listFlyObj and starts its flight. Land pulses the counter, takes the icon
 * off the list and destroys it, and an empty list lets the first routine call back.
 * CollectInCenter and CollectFromMousePosition only work out a starting point and pass it to
 * Collect.
 */
#include "ui/FlyViewManager.h"

#include <algorithm>
#include <cmath>

#include "platform/content/Template.h"
#include "platform/content/TypeRegistry.h"
#include "platform/input/Pointer.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/ObjFly.h"

void FlyViewManager::Describe(TypeBuilder<FlyViewManager>& t) {
    t.Field("TargetCamera", &FlyViewManager::TargetCamera)
        .Field("coinFlyObj", &FlyViewManager::coinFlyObj)
        .Field("storeSth", &FlyViewManager::storeSth)
        .Field("targetTrans", &FlyViewManager::targetTrans)
        .Field("flyObjParent", &FlyViewManager::flyObjParent)
        .Field("listFlyObj", &FlyViewManager::listFlyObj);
    t.Method("ZoomIcon", &FlyViewManager::ZoomIcon);
}
SLOTFIT_COMPONENT(FlyViewManager);

void FlyViewManager::SetStoreSth(Text* text) {
    storeSth = Ref<Text>(text);
}

void FlyViewManager::SetFlyObjParent(SceneObject* parent) {
    flyObjParent = Ref<SceneObject>(parent);
}

void FlyViewManager::SetTargetTran(SceneObject* trans) {
    targetTrans = Ref<SceneObject>(trans);
}

void FlyViewManager::Collect(double n, const glm::vec3& position, Callback<> callBack) {
    StartRoutine(CollectRoutine(n, position, std::move(callBack)));
}

// The position and callback are taken by value because the routine is suspended between icons and
// outlives the call that started it.
Routine FlyViewManager::CollectRoutine(double n, glm::vec3 position, Callback<> callBack) {
    if (n <= kMaxIcons) {
        // A fraction counts as one more icon: n = 2.5 launches three. With n at 0 or below nothing
        // is launched and the routine goes straight to the wait.
        for (int i = 0; i < n; ++i) {
            StartFlyObj(i, 1.0, position);
            co_await WaitSeconds{kIconInterval};
        }
    } else {
        // Eight icons whatever the amount; the last one carries the remainder.
        const double g = std::floor(n / kMaxIcons);
        // For 50 coins g is 6 and r is 2: seven icons stand for 6 each and the last for 8, which
        // makes 50.
        const double r = n - kMaxIcons * g;
        for (int i = 1; i < kMaxIcons; ++i) {
            StartFlyObj(i, g, position);
            co_await WaitSeconds{kIconInterval};
        }
        StartFlyObj(kMaxIcons, g + r, position);
    }
    co_await WaitUntil{[this] {
        // An icon destroyed in flight never lands; it must not hold the completion back.
        std::erase_if(listFlyObj, [](const Ref<ObjFly>& o) { return !o; });
        return listFlyObj.empty();
    }};
    if (callBack) callBack();
}

void FlyViewManager::StartFlyObj(int index, double /*amount*/, const glm::vec3& position) {
    StartRoutine(FlyObjRoutine(index, position));
}

Routine FlyViewManager::FlyObjRoutine(int index, glm::vec3 position) {
    if (!coinFlyObj) {
        Log::Error("FlyViewManager: no coinFlyObj template");
        co_return;
    }
    SceneObject* made = coinFlyObj->Instantiate(sceneObject());
    ObjFly* icon = made ? made->GetComponent<ObjFly>() : nullptr;
    if (!icon) {
        Log::Error("FlyViewManager: the coinFlyObj template has no ObjFly");
        // A copy without an ObjFly could never fly or land, so it is removed here rather than left
        // in the scene.
        if (made) Destroy(made);
        co_return;
    }
    // The parent is set first because the local z and scale written below are relative to it.
    if (SceneObject* parent = flyObjParent.Get()) made->SetParent(parent);
    made->transform.SetPosition(position);
    made->transform.localPosition.z = 0.0f;
    made->transform.localScale = glm::vec3(1.0f);
    Ref<ObjFly> ref(icon);
    listFlyObj.push_back(ref);
    icon->FlySlowDownTo(position, 0.0f);
    co_await NextFrame();
    if (!ref) {
        // Taken away before it could fly: it no longer counts as in flight.
        std::erase_if(listFlyObj, [](const Ref<ObjFly>& o) { return !o; });
        co_return;
    }
    // The landing happens later, when the manager or the icon may already be gone, so both are
    // held as Refs and checked.
    Ref<FlyViewManager> self(this);
    ref->FlyTo(
        targetTrans.Get(), kFlightDuration,
        [self, ref] {
            if (self && ref) self->Land(ref.Get());
        },
        index);
}

void FlyViewManager::Land(ObjFly* icon) {
    ZoomIcon();
    // Taken off the list before Destroy, so the wait in CollectRoutine need not depend on when the
    // object really goes. Dead entries are dropped in the same pass.
    std::erase_if(listFlyObj, [icon](const Ref<ObjFly>& o) { return !o || o.Get() == icon; });
    Destroy(icon->sceneObject());
}

void FlyViewManager::ZoomIcon() {
    Text* text = storeSth.Get();
    if (!text) return;
    Transform& t = text->sceneObject()->transform;
    // Each landing starts the pulse again from wherever the last one had got to.
    Tweens::Kill(t);
    Ref<Text> ref(text);
    // A full pulse takes half a second, 0.25 up and 0.25 down. When landings come closer together
    // than that, the text returns to 1.0 only after the last one. The scales are absolute, so
    // restarted pulses don't add up.
    Tweens::Scale(t, 1.2f, 0.25f).OnComplete([ref] {
        if (ref) Tweens::Scale(ref->sceneObject()->transform, 1.0f, 0.25f);
    });
}

void FlyViewManager::CollectInCenter(double n, Callback<> callBack) {
    // Returns without calling callBack, so a caller must not wait for it when the amount is 0.
    if (n == 0) return;
    const Camera* cam = TargetCamera.Get();
    // The centre of the view goes to world space and back to a screen point, so that PointOfScreen
    // can do the conversion for both entry points. Without a camera, half the screen size gives
    // the centre directly.
    const glm::vec3 centre = cam ? cam->ViewportToWorld(glm::vec3(0.5f, 0.5f, 0.0f)) : glm::vec3(0.0f);
    const glm::vec2 screen = cam ? glm::vec2(cam->WorldToScreen(centre)) : Screen::Size() * 0.5f;
    Collect(n, PointOfScreen(screen), std::move(callBack));
}

void FlyViewManager::CollectFromMousePosition(double n, Callback<> callBack) {
    if (n == 0) return;
    Collect(n, PointOfScreen(Pointer::State().position), std::move(callBack));
}

glm::vec3 FlyViewManager::PointOfScreen(const glm::vec2& screenPoint) const {
    // With no flyObjParent the icons stay under this object, so its own tree decides which space
    // they fly in.
    const SceneObject* space = flyObjParent ? flyObjParent.Get() : sceneObject();
    if (space && space->GetComponentInParent<Canvas>()) {
        // A UI tree: its world space is the canvas's.
        const glm::vec2 p = RectTransform::ScreenToCanvas(screenPoint);
        return glm::vec3(p, 0.0f);
    }
    if (const Camera* cam = TargetCamera.Get()) {
        glm::vec3 p = cam->ScreenToWorld(screenPoint);
        p.z = 0.0f;
        return p;
    }
    // No camera: the design frame, 100 pixels a unit, origin at its centre.
    const glm::vec2 size = Screen::Size();
    // The y axis is turned over because screen y grows downwards: on a 1080 by 1920 screen the
    // point (540, 0), the middle of the top edge, becomes (0, 9.6).
    return glm::vec3((screenPoint.x - size.x * 0.5f) / 100.0f, (size.y * 0.5f - screenPoint.y) / 100.0f,
                     0.0f);
}

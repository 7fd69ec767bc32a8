/*
 * Update turns the pointer's state into stored positions and content events, one phase a frame:
 * down, held or up. The touch-down seeds the point and time that CheckSwipe measures from during
 * the held frames. The lookups under the pointer read its state afresh, so they do not depend on
 * Update having run.
 */
#include "game/InputManager.h"

#include <cmath>

#include "platform/content/TypeRegistry.h"
#include "platform/input/Pointer.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/time/Clock.h"
#include "platform/ui/UIRaycaster.h"

void InputManager::Describe(TypeBuilder<InputManager>& t) {
    t.Field("swipeThreshold", &InputManager::swipeThreshold)
        .Field("timeThreshold", &InputManager::timeThreshold)
        .Field("OnSwipeLeft", &InputManager::OnSwipeLeft)
        .Field("OnSwipeRight", &InputManager::OnSwipeRight)
        .Field("OnSwipeUp", &InputManager::OnSwipeUp)
        .Field("OnSwipeDown", &InputManager::OnSwipeDown)
        .Field("OnMouseDown", &InputManager::OnMouseDown)
        .Field("OnMouseEnter", &InputManager::OnMouseEnter)
        .Field("OnMouseUp", &InputManager::OnMouseUp)
        .Field("fingerDown", &InputManager::fingerDown)
        .Field("fingerUp", &InputManager::fingerUp)
        .Field("initialWorldFingerDown", &InputManager::initialWorldFingerDown)
        .Field("runtimeWorldFingerDown", &InputManager::runtimeWorldFingerDown);
}
SLOTFIT_COMPONENT(InputManager);

namespace {

// Design pixels, y down, from a screen position with y up.
glm::vec2 ToFrame(const glm::vec3& screenYUp) {
    // The flip is its own inverse: at a height of 1920, y = 1900 up becomes 20 down, and
    // PointerScreenPosition does the same the other way.
    return {screenYUp.x, float(Screen::Height()) - screenYUp.y};
}

// Keeps the query's order, on which FirstWith relies to pick the first match. An object hit
// through two colliders appears twice.
std::vector<SceneObject*> ObjectsOf(const std::vector<RaycastHit2D>& hits) {
    std::vector<SceneObject*> out;
    out.reserve(hits.size());
    for (const RaycastHit2D& h : hits)
        if (h.collider && h.collider->sceneObject()) out.push_back(h.collider->sceneObject());
    return out;
}

}  // namespace

glm::vec3 InputManager::PointerScreenPosition() {
    const glm::vec2 p = Pointer::State().position;
    return {p.x, float(Screen::Height()) - p.y, 0.0f};
}

glm::vec3 InputManager::ScreenToWorld(const glm::vec3& screenYUp) {
    const glm::vec2 frame = ToFrame(screenYUp);
    if (const Camera* cam = Camera::Main()) return cam->ScreenToWorld(frame);
    // No camera: the design frame, 100 pixels a unit, origin at its centre.
    const float unitsPerPixel = 2.0f * 9.6f / float(Screen::Height());
    // At a height of 1920 a pixel is 19.2 / 1920 = 0.01 units, so frame.y = 460 lies (960 - 460) *
    // 0.01 = 5 units above the centre.
    return {(frame.x - Screen::Width() * 0.5f) * unitsPerPixel,
            (Screen::Height() * 0.5f - frame.y) * unitsPerPixel, 0.0f};
}

glm::vec3 InputManager::MousePosToWorld() const {
    glm::vec3 p = ScreenToWorld(PointerScreenPosition());
    // ScreenToWorld leaves the camera's z in place, which would offset anything positioned from
    // this point.
    p.z = 0.0f;
    return p;
}

std::vector<SceneObject*> InputManager::HitsAt(const glm::vec3& worldPos) {
    const glm::vec2 p(worldPos.x, worldPos.y);
    // A line from a point to itself has no length, which makes it a point test.
    return ObjectsOf(Physics2D::LinecastAll(p, p));
}

std::vector<SceneObject*> InputManager::HitsAtPointer() {
    // The camera looks along z, so its ray through the pointer has no (x, y) direction: a point test.
    const glm::vec3 origin = ScreenToWorld(PointerScreenPosition());
    return ObjectsOf(Physics2D::RaycastAll(glm::vec2(origin), glm::vec2(0.0f)));
}

std::vector<SceneObject*> InputManager::UIObjectsAtPointer() {
    std::vector<SceneObject*> out;
    // The UI ray cast takes the pointer's own y-down position, so nothing is flipped here.
    for (const UIRaycastHit& h : UIRaycaster::RaycastAll(Pointer::State().position))
        if (h.object) out.push_back(h.object);
    return out;
}

void InputManager::Update() {
    const PointerState& pointer = Pointer::State();
    // Positions are stored before each event so that listeners read this frame's values. Setting
    // fingerUp to the touch point keeps the first held frame from being compared with the previous
    // touch.
    if (pointer.down) {
        fingerDown = PointerScreenPosition();
        initialWorldFingerDown = ScreenToWorld(fingerDown);
        fingerUp = glm::vec2(fingerDown);
        fingerDownTime = Clock::Now();
        OnMouseDown.Invoke();
    } else if (pointer.held) {
        fingerDown = PointerScreenPosition();
        runtimeWorldFingerDown = ScreenToWorld(fingerDown);
        fingerUpTime = Clock::Now();
        OnMouseEnter.Invoke();
        CheckSwipe();
    } else if (pointer.up) {
        // No position is refreshed on release: listeners find fingerDown as the last down or held
        // frame left it.
        OnMouseUp.Invoke();
    }
}

void InputManager::CheckSwipe() {
    // Once the time is over, fingerUp stops following the finger until the next touch-down sets it
    // again.
    if (fingerUpTime.SecondsSince(fingerDownTime) > timeThreshold) return;
    // Movement since the previous held frame, not since the touch: with a threshold of 10, a
    // steady 4 pixels a frame never counts, however far it goes. The axes are tested separately,
    // so dx = 12 and dy = -15 report right and then down.
    const float dx = fingerDown.x - fingerUp.x;
    if (std::fabs(dx) > swipeThreshold) {
        if (dx > 0)
            OnSwipeRight.Invoke();
        else
            OnSwipeLeft.Invoke();
    }
    const float dy = fingerDown.y - fingerUp.y;
    if (std::fabs(dy) > swipeThreshold) {
        if (dy > 0)
            OnSwipeUp.Invoke();
        else
            OnSwipeDown.Invoke();
    }
    // Moves the reference on each frame, so one fast flick can report its direction several times.
    fingerUp = glm::vec2(fingerDown);
}

/*
 * Converts points between world, screen, viewport and window space, and keeps the list of enabled
 * cameras from which the main one is chosen. OnEnable and OnDisable maintain that list in the run
 * of the camera's own engine, while Main reads the current run. Viewport and window conversions
 * pass through screen units, and both directions share one scale formula, so x and y survive a
 * round trip.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <vector>

#include "platform/content/TypeRegistry.h"
#include "platform/render/Screen.h"
#include "platform/run/RunState.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"

namespace {
// Enabled cameras in the order they were enabled, kept in their own engine's run; Refs so that a
// camera torn down without its OnDisable (a whole scene cleared) is skipped rather than dangling.
struct EnabledCameraList {
    std::vector<Ref<Camera>> cameras;
};

// A camera without an object, scene or engine falls back to the current run, so a list is always
// found.
std::vector<Ref<Camera>>& EnabledCameras(const Camera& of) {
    Scene* scene = of.sceneObject() ? of.sceneObject()->GetScene() : nullptr;
    Engine* engine = scene ? scene->GetEngine() : nullptr;
    return (engine ? engine->Run() : RunState::Current()).Get<EnabledCameraList>().cameras;
}
}  // namespace

void Camera::Describe(TypeBuilder<Camera>& t) {
    t.Field("orthographic", &Camera::orthographic)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("depth", &Camera::depth);
}
SLOTFIT_COMPONENT(Camera);

void Camera::OnEnable() {
    auto& list = EnabledCameras(*this);
    // Removing the camera before adding it rules out duplicates and moves a camera enabled again
    // to the end, which matters because Main prefers earlier entries. Dead references are swept
    // out on the way.
    std::erase_if(list, [this](const Ref<Camera>& c) { return !c || c.Get() == this; });
    list.emplace_back(this);
}

void Camera::OnDisable() {
    std::erase_if(EnabledCameras(*this), [this](const Ref<Camera>& c) { return !c || c.Get() == this; });
}

Camera* Camera::Main() {
    // Kept as the fallback while the search for a tagged camera goes on: with A untagged and B
    // tagged the answer is B, but A if B's object is inactive.
    Camera* first = nullptr;
    for (const Ref<Camera>& r : CurrentRun<EnabledCameraList>().cameras) {
        Camera* c = r.Get();
        if (!c || !c->IsActiveAndEnabled()) continue;
        if (c->sceneObject()->tag == "MainCamera") return c;
        if (!first) first = c;
    }
    return first;
}

float Camera::Aspect() const {
    return Screen::Aspect();
}

float Camera::PixelsPerUnit() const {
    // The lower bound keeps a zero or negative size from dividing by zero or flipping the picture.
    // A height of 1920 and a size of 4.8 give 200.
    return float(Screen::Height()) / (2.0f * std::max(orthographicSize, 1e-4f));
}

glm::vec2 Camera::Centre() const {
    return glm::vec2(transform().Position());
}

glm::vec2 Camera::WorldToScreen(const glm::vec2& world, const glm::vec2& centre, float size) {
    // Has to stay the same formula as PixelsPerUnit, or ScreenToWorld would no longer undo this.
    const float ppu = float(Screen::Height()) / (2.0f * std::max(size, 1e-4f));
    return {Screen::Width() * 0.5f + (world.x - centre.x) * ppu,
            Screen::Height() * 0.5f - (world.y - centre.y) * ppu};
}

glm::vec3 Camera::ScreenToWorld(const glm::vec2& s) const {
    const float ppu = PixelsPerUnit();
    const glm::vec3 c = transform().Position();
    // Screen y grows downwards, hence the minus: at 100 units per world unit and a height of 1920,
    // screen y 860 lies (860 - 960) / 100 = -1 from the middle, so one unit above the camera.
    return {c.x + (s.x - Screen::Width() * 0.5f) / ppu, c.y - (s.y - Screen::Height() * 0.5f) / ppu, c.z};
}

glm::vec3 Camera::WorldToScreen(const glm::vec3& world) const {
    const glm::vec3 c = transform().Position();
    const glm::vec2 s = WorldToScreen(glm::vec2(world), glm::vec2(c), orthographicSize);
    return {s.x, s.y, world.z - c.z};
}

glm::vec2 Camera::ScreenToViewport(const glm::vec2& s) const {
    return {s.x / float(Screen::Width()), 1.0f - s.y / float(Screen::Height())};
}

glm::vec3 Camera::ViewportToWorld(const glm::vec3& v) const {
    // Viewport y runs upwards, so it is flipped first: 1 becomes screen y 0, the top edge.
    glm::vec3 w = ScreenToWorld(glm::vec2(v.x * Screen::Width(), (1.0f - v.y) * Screen::Height()));
    w.z += v.z;  // z: the depth in front of the camera
    return w;
}

glm::vec3 Camera::WorldToViewport(const glm::vec3& world) const {
    const glm::vec3 s = WorldToScreen(world);
    const glm::vec2 v = ScreenToViewport(glm::vec2(s));
    return {v.x, v.y, s.z};
}

glm::vec3 Camera::WindowToWorld(const glm::vec2& windowPixel) const {
    return ScreenToWorld(Screen::WindowToScreen(windowPixel));
}

glm::vec2 Camera::WorldToWindow(const glm::vec3& world) const {
    return Screen::ScreenToWindow(glm::vec2(WorldToScreen(world)));
}

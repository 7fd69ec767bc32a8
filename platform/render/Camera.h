// The world camera: orthographic, looking along +z (a camera at z -10 sees the content at z 0 ten
// units in front), centred on its object's world position.
// At orthographicSize 9.6 the frame (1920 design pixels high) shows 19.2 world units: 100 design
// pixels a unit. Screen points are in screen units of the frame (Screen.h): origin top-left, y down.
// Viewport points run from (0, 0) at the bottom-left to (1, 1) at the top-right.
// Drawing is orthographic whatever `orthographic` says; fieldOfView is kept for content that adapts it.
#pragma once

#include <glm/glm.hpp>

#include "platform/scene/Component.h"

template <typename T>
class TypeBuilder;

class Camera : public Component {
  public:
    bool orthographic = true;
    float orthographicSize = 9.6f;  // half the visible height in world units
    float fieldOfView = 60.0f;      // degrees
    glm::vec4 backgroundColor{0.192f, 0.302f, 0.475f, 1.0f};
    int depth = 0;

    static void Describe(TypeBuilder<Camera>& t);

    // The first enabled camera on an active object tagged "MainCamera", else the first enabled one;
    // none when the scene has no camera.
    static Camera* Main();

    // Width over height of the frame the camera draws into.
    float Aspect() const;
    // Screen units per world unit.
    float PixelsPerUnit() const;
    glm::vec2 Centre() const;

    // Screen units (origin top-left, y down) <-> world; the world z of the result is the camera's z.
    glm::vec3 ScreenToWorld(const glm::vec2& screen) const;
    glm::vec3 ScreenToWorld(const glm::vec3& screen) const { return ScreenToWorld(glm::vec2(screen)); }
    // Screen x, y and, as z, the distance in front of the camera (world z minus camera z).
    glm::vec3 WorldToScreen(const glm::vec3& world) const;
    glm::vec3 ViewportToWorld(const glm::vec3& viewport) const;
    glm::vec3 WorldToViewport(const glm::vec3& world) const;
    glm::vec2 ScreenToViewport(const glm::vec2& screen) const;
    // Window pixels, through the window's letter-box (Screen::WindowViewport()).
    glm::vec3 WindowToWorld(const glm::vec2& windowPixel) const;
    glm::vec2 WorldToWindow(const glm::vec3& world) const;

    // The same maths for a camera-less frame: what drawing uses when the scene has no camera.
    static glm::vec2 WorldToScreen(const glm::vec2& world, const glm::vec2& centre, float orthographicSize);

    void OnEnable() override;
    void OnDisable() override;
};

// Which UI elements lie under a screen point: every active raycast-target graphic whose rectangle
// holds the point, inside the clips of its masks, not under a group that lets rays through;
// front-most first (the canvas with the higher sortingOrder first, then the later-drawn element).
#pragma once

#include <vector>

#include <glm/glm.hpp>

class Graphic;
class SceneObject;

struct UIRaycastHit {
    Graphic* graphic = nullptr;
    SceneObject* object = nullptr;
    int depth = 0;  // draw index; higher is in front
};

class UIRaycaster {
  public:
    static std::vector<UIRaycastHit> RaycastAll(const glm::vec2& screenPoint);
    static bool IsPointerOverUI(const glm::vec2& screenPoint);
    // At the pointer's current position (platform/input/Pointer.h).
    static bool IsPointerOverUI();
};

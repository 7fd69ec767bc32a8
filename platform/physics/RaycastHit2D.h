// One hit of a 2D ray or line cast.
#pragma once

#include <glm/glm.hpp>

class Collider2D;

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    glm::vec2 point{0.0f};   // where the ray meets the shape; the origin for a shape containing it
    glm::vec2 normal{0.0f};  // zero for a shape containing the origin
    float distance = 0.0f;   // from the origin, in world units
    float fraction = 0.0f;   // of the cast length

    explicit operator bool() const { return collider != nullptr; }
};

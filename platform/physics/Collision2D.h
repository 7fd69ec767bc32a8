// What a collision begin tells each of the two objects involved.
#pragma once

#include <glm/glm.hpp>

class Collider2D;

struct Collision2D {
    Collider2D* collider = nullptr;       // the one that was hit: it belongs to the other object
    Collider2D* otherCollider = nullptr;  // the receiver's own collider
    glm::vec2 point{0.0f};                // a world point of the contact
};

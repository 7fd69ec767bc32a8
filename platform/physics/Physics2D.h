// Queries against the current engine's physics world; empty answers when it has none.
#pragma once

#include <limits>
#include <vector>

#include <glm/glm.hpp>

#include "platform/physics/RaycastHit2D.h"

class Collider2D;

class Physics2D {
  public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // The first collider containing the point (creation order), or none.
    static Collider2D* OverlapPoint(const glm::vec2& point);
    static std::vector<Collider2D*> OverlapPointAll(const glm::vec2& point);

    static RaycastHit2D Raycast(const glm::vec2& origin, const glm::vec2& direction,
                                float distance = kInfinity);
    // Sorted by distance; a zero direction is a point test at the origin.
    static std::vector<RaycastHit2D> RaycastAll(const glm::vec2& origin, const glm::vec2& direction,
                                                float distance = kInfinity);
    // From a to b; a zero-length line is a point test at a.
    static RaycastHit2D Linecast(const glm::vec2& a, const glm::vec2& b);
    static std::vector<RaycastHit2D> LinecastAll(const glm::vec2& a, const glm::vec2& b);

    static glm::vec2 Gravity();
    static void SetGravity(const glm::vec2& gravity);
    // Moves every body to its transform now, instead of at the next physics phase.
    static void SyncTransforms();
};

// Point and ray questions put to one Box2D world, answered in a stable order: point hits by collider
// creation order, ray hits by distance and then creation order. The world's owner brings its shapes
// up to date first; this only reads.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/physics/RaycastHit2D.h"

class b2Fixture;
class b2World;
class Collider2D;

class PhysicsQuery {
  public:
    explicit PhysicsQuery(const b2World& world) : world_(world) {}

    // The earliest-made collider containing the point, or none.
    Collider2D* FirstAt(const glm::vec2& point) const;
    // Every collider containing the point.
    void AllAt(const glm::vec2& point, std::vector<Collider2D*>& out) const;
    // A zero direction or distance makes a point test: every collider containing the origin, at
    // distance 0. A ray starting inside a collider reports it at distance 0 too; an unlimited ray
    // reaches kFarRay and has no fraction.
    void Ray(const glm::vec2& origin, const glm::vec2& direction, float distance,
             std::vector<RaycastHit2D>& out) const;

    // The collider a fixture was made for.
    static Collider2D* ColliderOf(b2Fixture* f);

    // Length of a ray cast without a limit, in world units (a hundred screens).
    static constexpr float kFarRay = 1.0e4f;

  private:
    const b2World& world_;
};

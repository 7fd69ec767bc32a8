// A convex polygon of 3 to 8 points in local space (the physics engine's limit). A concave outline
// becomes its convex hull; more than 8 points is an error and the collider has no shape.
#pragma once

#include <vector>

#include "platform/content/TypeRegistry.h"
#include "platform/physics/Collider2D.h"

class PolygonCollider2D : public Collider2D {
  public:
    static constexpr int kMaxPoints = 8;

    std::vector<glm::vec2> points;

    static void Describe(TypeBuilder<PolygonCollider2D>& t) {
        DescribeBase(t);
        t.Field("points", &PolygonCollider2D::points);
    }

  protected:
    std::unique_ptr<b2Shape> MakeShape(const glm::vec2& scale) const override;
    uint64_t ShapeKey() const override;
};

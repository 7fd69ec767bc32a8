// A circle; under a non-uniform scale its radius follows the larger axis.
#pragma once

#include "platform/content/TypeRegistry.h"
#include "platform/physics/Collider2D.h"

class CircleCollider2D : public Collider2D {
  public:
    float radius = 0.5f;

    static void Describe(TypeBuilder<CircleCollider2D>& t) {
        DescribeBase(t);
        t.Field("radius", &CircleCollider2D::radius);
    }

  protected:
    std::unique_ptr<b2Shape> MakeShape(const glm::vec2& scale) const override;
    uint64_t ShapeKey() const override;
};

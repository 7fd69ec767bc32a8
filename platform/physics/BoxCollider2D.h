// An axis-aligned box in the object's local space, rotated and scaled with the object.
#pragma once

#include "platform/content/TypeRegistry.h"
#include "platform/physics/Collider2D.h"

class BoxCollider2D : public Collider2D {
  public:
    glm::vec2 size{1.0f, 1.0f};

    static void Describe(TypeBuilder<BoxCollider2D>& t) {
        DescribeBase(t);
        t.Field("size", &BoxCollider2D::size);
    }

  protected:
    std::unique_ptr<b2Shape> MakeShape(const glm::vec2& scale) const override;
    uint64_t ShapeKey() const override;
};

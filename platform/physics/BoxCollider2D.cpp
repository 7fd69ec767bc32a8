#include "platform/physics/BoxCollider2D.h"

#include <cmath>

#include <box2d/box2d.h>

SLOTFIT_COMPONENT(BoxCollider2D);

std::unique_ptr<b2Shape> BoxCollider2D::MakeShape(const glm::vec2& scale) const {
    const glm::vec2 half = glm::abs(size * scale) * 0.5f;
    // A box scaled to nothing (a pop-in tween starting at 0) simply has no shape until it grows.
    if (half.x < 1e-6f || half.y < 1e-6f) return nullptr;
    auto shape = std::make_unique<b2PolygonShape>();
    const glm::vec2 center = offset * scale;
    shape->SetAsBox(half.x, half.y, b2Vec2(center.x, center.y), 0.0f);
    return shape;
}

uint64_t BoxCollider2D::ShapeKey() const {
    return Mix(Mix(Collider2D::ShapeKey(), size.x), size.y);
}

/*
 * Makes the Box2D circle from the collider's radius, offset and world scale, and adds the radius
 * to the key that tells the physics world when to rebuild.
 */
#include "platform/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

#include <box2d/box2d.h>

SLOTFIT_COMPONENT(CircleCollider2D);

std::unique_ptr<b2Shape> CircleCollider2D::MakeShape(const glm::vec2& scale) const {
    // A radius of 0.5 under scale (-2, 1) gives 0.5 * 2 = 1; signs never matter.
    const float r = std::abs(radius) * std::max(std::abs(scale.x), std::abs(scale.y));
    if (r < 1e-6f) return nullptr;
    auto shape = std::make_unique<b2CircleShape>();
    const glm::vec2 center = offset * scale;
    shape->m_p.Set(center.x, center.y);
    shape->m_radius = r;
    return shape;
}

uint64_t CircleCollider2D::ShapeKey() const {
    return Mix(Collider2D::ShapeKey(), radius);
}

/*
 * Ties a collider's life to the physics world: enabling registers it, disabling or destroying it
 * unregisters it, and a hash of its fields lets the world notice edits.
 */
#include "platform/physics/Collider2D.h"

#include <cstring>

#include <box2d/box2d.h>

#include "platform/content/TypeRegistry.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/SceneObject.h"

SLOTFIT_COMPONENT(Collider2D);

namespace {
uint64_t nextSerial = 1;
}

Collider2D::Collider2D() : serial_(nextSerial++) {}

Collider2D::~Collider2D() {
    // The world keeps raw pointers to its colliders, so one still registered must leave before it
    // dies.
    if (world_) world_->Unregister(this);
}

void Collider2D::OnEnable() {
    PhysicsWorld::Ensure(*sceneObject()->GetScene()->GetEngine()).Register(this);
}

void Collider2D::OnDisable() {
    if (world_) world_->Unregister(this);
}

void Collider2D::Refresh() {
    if (world_) world_->Rebuild(this);
}

bool Collider2D::OverlapPoint(const glm::vec2& point) const {
    return fixture_ && fixture_->TestPoint(b2Vec2(point.x, point.y));
}

uint64_t Collider2D::ShapeKey() const {
    // Two different seeds, so flipping isTrigger alone changes the key.
    uint64_t h = isTrigger ? 0x9e3779b97f4a7c15ull : 0x2545f4914f6cdd1dull;
    h = Mix(h, offset.x);
    return Mix(h, offset.y);
}

uint64_t Collider2D::Mix(uint64_t h, float v) {
    uint32_t bits = 0;
    // Hashes the float's bits, so any change of representation counts, however small.
    std::memcpy(&bits, &v, sizeof bits);
    h ^= bits + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h * 0x100000001b3ull;
}

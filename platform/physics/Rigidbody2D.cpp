/*
 * Enters a rigid body into its engine's physics world on enable and takes it out on disable or
 * destruction; velocity goes straight to the Box2D body and reads as zero while there is none.
 */
#include "platform/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/SceneObject.h"

SLOTFIT_COMPONENT(Rigidbody2D);

Rigidbody2D::~Rigidbody2D() {
    if (world_) world_->Unregister(this);
}

glm::vec2 Rigidbody2D::Velocity() const {
    if (!body_) return glm::vec2(0.0f);
    const b2Vec2 v = body_->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(const glm::vec2& velocity) {
    if (!body_) return;
    body_->SetLinearVelocity(b2Vec2(velocity.x, velocity.y));
    // SetLinearVelocity wakes a body only for a non-zero velocity; this wakes it for zero too.
    body_->SetAwake(true);
}

void Rigidbody2D::OnEnable() {
    PhysicsWorld::Ensure(*sceneObject()->GetScene()->GetEngine()).Register(this);
}

void Rigidbody2D::OnDisable() {
    if (world_) world_->Unregister(this);
}

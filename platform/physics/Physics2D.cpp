/*
 * Forwards static queries to the current engine's physics world. The single-hit calls take the
 * front of the sorted full list, and the line casts are ray casts whose length is the line's own.
 */
#include "platform/physics/Physics2D.h"

#include "platform/physics/PhysicsWorld.h"

Collider2D* Physics2D::OverlapPoint(const glm::vec2& point) {
    PhysicsWorld* w = PhysicsWorld::Current();
    return w ? w->OverlapPoint(point) : nullptr;
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(const glm::vec2& point) {
    std::vector<Collider2D*> out;
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->OverlapPointAll(point, out);
    return out;
}

RaycastHit2D Physics2D::Raycast(const glm::vec2& origin, const glm::vec2& direction, float distance) {
    std::vector<RaycastHit2D> hits = RaycastAll(origin, direction, distance);
    // The list is sorted by distance, so the front is the nearest hit; a miss gives a default hit.
    return hits.empty() ? RaycastHit2D{} : hits.front();
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(const glm::vec2& origin, const glm::vec2& direction,
                                                float distance) {
    std::vector<RaycastHit2D> out;
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->RaycastAll(origin, direction, distance, out);
    return out;
}

RaycastHit2D Physics2D::Linecast(const glm::vec2& a, const glm::vec2& b) {
    std::vector<RaycastHit2D> hits = LinecastAll(a, b);
    return hits.empty() ? RaycastHit2D{} : hits.front();
}

std::vector<RaycastHit2D> Physics2D::LinecastAll(const glm::vec2& a, const glm::vec2& b) {
    const glm::vec2 d = b - a;
    // From (0,0) to (3,4) the distance is 5, so a hit 2.5 along has fraction 0.5. Equal ends give
    // distance 0, which makes the point test.
    return RaycastAll(a, d, glm::length(d));
}

glm::vec2 Physics2D::Gravity() {
    PhysicsWorld* w = PhysicsWorld::Current();
    return w ? w->Gravity() : glm::vec2(0.0f);
}

void Physics2D::SetGravity(const glm::vec2& gravity) {
    // Setting gravity creates the world when the engine has none yet; reading it does not.
    if (Engine* e = Engine::Current()) PhysicsWorld::Ensure(*e).SetGravity(gravity);
}

void Physics2D::SyncTransforms() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->SyncTransforms();
}

/*
 * Turns Box2D's callback queries into ordered lists of colliders. Box2D reports fixtures in the
 * order of its broad phase tree, which shifts as bodies move, so each answer is picked or sorted
 * by creation order. A ray combines a point test at its origin with a Box2D cast, then sorts both
 * kinds of hit together.
 */
#include "platform/physics/PhysicsQuery.h"

#include <algorithm>
#include <cmath>

#include <box2d/box2d.h>

#include "platform/physics/PhysicsWorld.h"

namespace {

// Calls `visit` with every collider whose shape contains the point, in the broad phase's order.
template <typename Visit>
void ForEachAt(const b2World& world, const glm::vec2& point, Visit&& visit) {
    struct Query : public b2QueryCallback {
        b2Vec2 point;
        Visit* visit;
        bool ReportFixture(b2Fixture* f) override {
            // The box query only compares bounding boxes, so the exact shape test decides.
            if (f->TestPoint(point)) (*visit)(PhysicsQuery::ColliderOf(f));
            return true;
        }
    } query;
    query.point = b2Vec2(point.x, point.y);
    query.visit = &visit;
    b2AABB box;
    box.lowerBound = query.point - b2Vec2(1e-5f, 1e-5f);
    box.upperBound = query.point + b2Vec2(1e-5f, 1e-5f);
    world.QueryAABB(&query, box);
}

}  // namespace

Collider2D* PhysicsQuery::ColliderOf(b2Fixture* f) {
    // Relies on the physics world storing the collider's address in each fixture it creates.
    return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
}

Collider2D* PhysicsQuery::FirstAt(const glm::vec2& point) const {
    Collider2D* best = nullptr;
    ForEachAt(world_, point, [&best](Collider2D* c) {
        if (!best || PhysicsWorld::Earlier(c, best)) best = c;
    });
    return best;
}

void PhysicsQuery::AllAt(const glm::vec2& point, std::vector<Collider2D*>& out) const {
    // Earlier contents of the caller's vector are dropped, not added to.
    out.clear();
    ForEachAt(world_, point, [&out](Collider2D* c) { out.push_back(c); });
    std::sort(out.begin(), out.end(), &PhysicsWorld::Earlier);
}

void PhysicsQuery::Ray(const glm::vec2& origin, const glm::vec2& direction, float distance,
                       std::vector<RaycastHit2D>& out) const {
    out.clear();
    // The physics engine's ray misses shapes that contain its start, so those come from a point test.
    std::vector<Collider2D*> inside;
    AllAt(origin, inside);
    for (Collider2D* c : inside) {
        RaycastHit2D hit;
        hit.collider = c;
        hit.point = origin;
        out.push_back(hit);
    }
    const float len = glm::length(direction);
    // Written as negated comparisons so that a NaN length stops here too, leaving only the point
    // hits.
    if (!(len > 0.0f) || !(distance > 0.0f) || std::isnan(distance)) return;
    const float reach = std::min(distance, kFarRay);
    const glm::vec2 d = direction / len;
    struct Cast : public b2RayCastCallback {
        std::vector<RaycastHit2D>* out;
        const std::vector<Collider2D*>* inside;
        float reach;
        float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fraction) override {
            Collider2D* c = ColliderOf(f);
            // A collider already listed at distance 0 must not appear a second time; returning 1
            // continues the cast at full length.
            if (std::find(inside->begin(), inside->end(), c) != inside->end()) return 1.0f;
            RaycastHit2D hit;
            hit.collider = c;
            hit.point = {p.x, p.y};
            hit.normal = {n.x, n.y};
            hit.fraction = fraction;
            // Box2D's fraction is relative to the length really cast, so this gives world units.
            hit.distance = fraction * reach;
            out->push_back(hit);
            return 1.0f;  // keep going: every hit is wanted
        }
    } cast;
    cast.out = &out;
    cast.inside = &inside;
    cast.reach = reach;
    const glm::vec2 end = origin + d * reach;
    world_.RayCast(&cast, b2Vec2(origin.x, origin.y), b2Vec2(end.x, end.y));
    // The fraction is restated against the distance asked for, which may exceed the length cast:
    // for a distance of 20000 the cast covers 10000, a hit halfway lies at 5000, and its fraction
    // becomes 5000 / 20000 = 0.25. An infinite distance has no meaningful fraction, so it is 0.
    if (std::isinf(distance))
        for (RaycastHit2D& h : out) h.fraction = 0.0f;
    else
        for (RaycastHit2D& h : out) h.fraction = h.distance / distance;
    std::stable_sort(out.begin(), out.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
        if (a.distance != b.distance) return a.distance < b.distance;
        return PhysicsWorld::Earlier(a.collider, b.collider);
    });
}

/*
 * Turns the points of a collider into a Box2D polygon and mixes them into the key that describes
 * its shape. MakeShape checks the number of points, applies offset and scale, and hands the result
 * to Box2D only if HasArea finds a real triangle in it. When a check fails the caller gets a null
 * shape, so null has to be expected.
 */
#include "platform/physics/PolygonCollider2D.h"

#include <cmath>

#include <box2d/box2d.h>

#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"

SLOTFIT_COMPONENT(PolygonCollider2D);

namespace {

// Box2D quietly turns a hull that collapses (fewer than three distinct, non-collinear points) into a
// unit box, so such outlines are refused before they reach it.
bool HasArea(const std::vector<b2Vec2>& p) {
    // Half of Box2D's linear slop is the distance under which its hull code merges two points, so
    // the same measure decides here what counts as distinct.
    const float weld = 0.5f * b2_linearSlop;
    for (size_t i = 0; i < p.size(); ++i)
        for (size_t j = i + 1; j < p.size(); ++j) {
            const b2Vec2 e1 = p[j] - p[i];
            if (e1.Length() <= weld) continue;
            for (size_t k = j + 1; k < p.size(); ++k) {
                const b2Vec2 e2 = p[k] - p[i];
                // The cross product divided by the length of e1 is the third point's distance from
                // the line through the first two; multiplying instead avoids the division. With e1
                // (2, 0) and e2 (1, 0.5) the cross is 1, a distance of 0.5.
                if (std::abs(b2Cross(e1, e2)) > weld * e1.Length()) return true;
            }
        }
    return false;
}

}  // namespace

std::unique_ptr<b2Shape> PolygonCollider2D::MakeShape(const glm::vec2& scale) const {
    const std::string where = sceneObject() ? sceneObject()->Path() : "?";
    if (points.size() > size_t(kMaxPoints)) {
        Log::Errorf("PolygonCollider2D on {} has {} points; at most {} are allowed", where, points.size(),
                    kMaxPoints);
        return nullptr;
    }
    // Counts are settled before Set is reached, because Box2D asserts on them.
    if (points.size() < 3) {
        Log::Errorf("PolygonCollider2D on {} has {} points; it needs at least 3", where, points.size());
        return nullptr;
    }
    std::vector<b2Vec2> scaled;
    scaled.reserve(points.size());
    for (const glm::vec2& p : points) {
        // The offset is scaled along with the point: point (1, 0), offset (1, 0) and scale (2, 2)
        // give (4, 0). A negative scale mirrors the outline, which is harmless since Set builds
        // its own hull whatever the winding.
        const glm::vec2 s = (p + offset) * scale;
        scaled.emplace_back(s.x, s.y);
    }
    if (!HasArea(scaled)) {
        // Scaled to nothing is a pose, not a content error.
        if (std::abs(scale.x) > 1e-6f && std::abs(scale.y) > 1e-6f)
            Log::Errorf("PolygonCollider2D on {} encloses no area", where);
        return nullptr;
    }
    auto shape = std::make_unique<b2PolygonShape>();
    shape->Set(scaled.data(), int32(scaled.size()));
    return shape;
}

// Extends the base key with what MakeShape reads from this class; a new field that shapes the
// polygon has to be mixed in here too.
uint64_t PolygonCollider2D::ShapeKey() const {
    uint64_t h = Collider2D::ShapeKey();
    for (const glm::vec2& p : points) h = Mix(Mix(h, p.x), p.y);
    return Mix(h, float(points.size()));
}

// A polyline of `width` world units, its colour running from startColor at the first point to
// endColor at the last. Points are world positions, or local to the object without useWorldSpace.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/render/WorldRenderer.h"

template <typename T>
class TypeBuilder;

class LineRenderer : public WorldRenderer {
  public:
    std::vector<glm::vec3> points;
    glm::vec4 startColor{1.0f};
    glm::vec4 endColor{1.0f};
    float width = 0.1f;
    bool useWorldSpace = true;
    bool loop = false;
    bool roundJoins = true;  // fills the gaps at corners with discs

    static void Describe(TypeBuilder<LineRenderer>& t);

    int PositionCount() const { return int(points.size()); }
    void SetPosition(int index, const glm::vec3& p);
    glm::vec3 GetPosition(int index) const;
    void SetPositions(std::vector<glm::vec3> ps) { points = std::move(ps); }
    // The points in world space.
    std::vector<glm::vec3> WorldPoints() const;

    void Draw(DrawContext& ctx) override;
    Bounds2D Bounds() const override;
};

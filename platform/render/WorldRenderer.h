// Base of what draws in the world through the camera: sprites, lines, particles. The renderer draws
// them by sortingOrder, then in hierarchy order (depth first, parents before children).
#pragma once

#include <glm/glm.hpp>

#include "platform/scene/Component.h"

class DrawContext;

// World-space axis-aligned box.
struct Bounds2D {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    glm::vec2 Centre() const { return (min + max) * 0.5f; }
    glm::vec2 Size() const { return max - min; }
    bool Contains(const glm::vec2& p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
};

class WorldRenderer : public Component {
  public:
    int sortingOrder = 0;

    virtual void Draw(DrawContext& ctx) = 0;
    // What it covers in the world; empty (min == max) when it draws nothing.
    virtual Bounds2D Bounds() const { return {}; }

    template <typename B>
    static void DescribeBase(B& t) {
        t.Field("sortingOrder", &WorldRenderer::sortingOrder);
    }
};

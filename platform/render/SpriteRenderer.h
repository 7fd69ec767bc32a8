// A sprite in the world: drawn at its object's transform, sized by the sprite's natural size at
// its pixels-per-unit (or by `size` in world units when that is not zero), tinted by `color`.
#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "platform/render/Sprite.h"
#include "platform/render/WorldRenderer.h"

template <typename T>
class TypeBuilder;

class SpriteRenderer : public WorldRenderer {
  public:
    std::shared_ptr<Sprite> sprite;
    glm::vec4 color{1.0f};
    bool flipX = false;
    bool flipY = false;
    glm::vec2 size{0.0f};  // world units; zero: the sprite's natural size

    static void Describe(TypeBuilder<SpriteRenderer>& t);

    // The drawn size in local units (before the transform's scale).
    glm::vec2 LocalSize() const;
    void Draw(DrawContext& ctx) override;
    Bounds2D Bounds() const override;

    float Alpha() const { return color.a; }
    void SetAlpha(float a) { color.a = a; }
};

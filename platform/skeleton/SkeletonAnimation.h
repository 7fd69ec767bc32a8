// A skeleton in the world: drawn at its object's transform through the camera, one skeleton unit
// being 1 / pixelsPerUnit of the rig world units, ordered with the other world renderers by
// sortingOrder. Its animation advances in Update by the frame's game time times timeScale; the pose
// is written in LateUpdate (and again at drawing when something changed after it).
#pragma once

#include "platform/render/WorldRenderer.h"
#include "platform/skeleton/SkeletonHost.h"

template <typename T>
class TypeBuilder;

class SkeletonAnimation : public WorldRenderer, public SkeletonHost {
  public:
    static void Describe(TypeBuilder<SkeletonAnimation>& t);

    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void Draw(DrawContext& ctx) override;
    Bounds2D Bounds() const override;

    // Skeleton space to the world.
    glm::mat3 SkeletonToWorld() const;
};

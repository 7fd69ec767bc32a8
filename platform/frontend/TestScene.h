// A small scene that exercises the drawing layer (SVG and emoji sprites, a line, particles, a filled
// image, a text, a button): what `--test-scene` shows instead of the game, and a fixture for the
// drawing tests.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

template <typename T>
class TypeBuilder;
class Image;
class ParticleSystem;
class Scene;
class SceneObject;

// Keeps the test scene moving: turns `spinner`, cycles the fill of `fill`.
class TestSceneAnimator : public Component {
  public:
    Ref<SceneObject> spinner;
    Ref<Image> fill;
    float degreesPerSecond = 20.0f;
    float fillPeriod = 3.0f;
    static void Describe(TypeBuilder<TestSceneAnimator>& t);
    void Update() override;
};

class TestScene {
  public:
    // Builds the scene in `scene` (its engine must be current).
    static void Build(Scene& scene);
};

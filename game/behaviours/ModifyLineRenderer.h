// Keeps this object's line renderer on a list of objects, every frame: point i is the world position
// of points[i], or the origin when that object is gone.
#pragma once

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

template <typename T>
class TypeBuilder;
class LineRenderer;

class ModifyLineRenderer : public Component {
  public:
    Ref<LineRenderer> lineRenderer;  // taken from this object at creation
    std::vector<Ref<SceneObject>> points;

    static void Describe(TypeBuilder<ModifyLineRenderer>& t);

    void Awake() override;
    void OnEnable() override;
    void Update() override;

  private:
    void Apply();
};

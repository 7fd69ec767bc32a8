// Draws a line through objects that may move (a rope between two props, a trail through waypoints):
// after every frame's other work it redraws the line when any point moved, optionally smoothed.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

template <typename T>
class TypeBuilder;
class LineRenderer;

class DrawLineRealTime : public Component {
  public:
    std::vector<Ref<SceneObject>> Path;
    std::vector<glm::vec3> linePositions;
    Ref<LineRenderer> line;
    bool isSmoothLine = false;
    float lineSegmentSize = 0.0f;  // 0: the smoothing adds no samples

    static void Describe(TypeBuilder<DrawLineRealTime>& t);

    void Start() override;
    void LateUpdate() override;

  private:
    void Draw();
};

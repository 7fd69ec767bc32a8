// Fits a camera to narrow screens: on a screen narrower than the canvas's designed aspect the view
// widens (orthographic size or field of view divided by the aspect ratio) so the designed width stays
// visible; a wider screen keeps the editor's view.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

template <typename T>
class TypeBuilder;
class Camera;
class CanvasScaler;

class ResponsiveView : public Component {
  public:
    Ref<CanvasScaler> UICanvas;  // its reference resolution is the designed aspect
    Ref<Camera> c;
    float ratio = 1.0f;  // screen aspect over designed aspect

    static void Describe(TypeBuilder<ResponsiveView>& t);

    void Awake() override;
};

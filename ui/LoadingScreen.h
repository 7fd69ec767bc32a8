// The loading screen shown at start: a bar that fills in 7 s along a content curve, then the
// completion runs once and the screen hides.
#pragma once

#include "core/Callback.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Curve.h"

template <typename T>
class TypeBuilder;
class Image;
class SceneObject;

class LoadingScreen : public Component {
  public:
    Ref<SceneObject> container;
    Ref<Image> slider;     // a filled image: the progress bar
    Curve animationCurve;  // shapes the fill; linear when empty
    static constexpr float duration = 7.0f;

    static void Describe(TypeBuilder<LoadingScreen>& t);

    void Start() override;
    // Once per start; a second call while the bar runs is ignored.
    void Run(Callback<> onCompleteLoadingScreen);

  private:
    bool running_ = false;
};

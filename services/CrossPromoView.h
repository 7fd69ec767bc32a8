// The promotion view made from the "CrossAds/CrossAds" template: the frame that shows the video,
// the content object, the game's name, the reveal's easing curve, and the tap that opens the game.
#pragma once

#include <functional>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Curve.h"

template <typename T>
class TypeBuilder;
class Text;
class Transform;

namespace TALVORN {

class CrossPromoView : public Component {
  public:
    Ref<SceneObject> parent;
    Ref<Text> textGameName;
    Ref<SceneObject> viewFrame;
    Ref<SceneObject> objCrossAds;
    Curve curveIn;
    std::function<void()> OnClickCross;

    static void Describe(TypeBuilder<CrossPromoView>& t);
    void ClickCrossAds();
};

}  // namespace TALVORN

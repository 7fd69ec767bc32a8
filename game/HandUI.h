// The hint's hand on the gameplay screen: a skeleton drawn in the UI with a press and a drag animation.
#pragma once

#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

template <typename T>
class TypeBuilder;
class RectTransform;
class SkeletonGraphic;

class HandUI : public Component {
  public:
    Ref<RectTransform> rectTransform;
    Ref<SkeletonGraphic> anim;
    std::string start;  // the press animation
    std::string move;   // the drag animation
    float speed = 2.0f;

    static void Describe(TypeBuilder<HandUI>& t);

    bool IsPlayingAnimation(const std::string& name) const;
    void PlayAnimClick();
    void PlayAnimStart(bool loop);
    void PlayAnimMove();
};

// The hint's hand for a scene (a world skeleton); content may drive it, the game does not.
#pragma once

#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

template <typename T>
class TypeBuilder;
class SkeletonAnimation;

class Hand : public Component {
  public:
    Ref<SkeletonAnimation> anim;
    std::string start;
    std::string move;
    float speed = 2.0f;

    static void Describe(TypeBuilder<Hand>& t);

    bool IsPlayingAnimation(const std::string& name) const;
    void PlayAnimClick();
    // Only when the press is not already playing.
    void PlayAnimStart(bool loop);
    void PlayAnimMove();
};

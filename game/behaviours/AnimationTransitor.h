// Swaps skeletal animations when targetObj's object touches this one (a 2D collision begins), or when
// content calls ChangeAnim, and swaps them back returnAfter seconds later. Touches in between are
// ignored.
#pragma once

#include <vector>

#include "game/behaviours/ChangeAnim.h"
#include "platform/content/ContentEvent.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

template <typename T>
class TypeBuilder;

class AnimationTransitor : public Component {
  public:
    Ref<SceneObject> targetObj;
    std::vector<::ChangeAnim> changeToAnim;
    ContentEvent startChanged;
    float returnAfter = 0.0f;
    std::vector<::ChangeAnim> returntoAnims;
    ContentEvent returnChanged;
    bool isChangeAnim = false;

    static void Describe(TypeBuilder<AnimationTransitor>& t);

    void ChangeAnim();

    void OnCollisionEnter2D(const Collision2D& collision) override;
};

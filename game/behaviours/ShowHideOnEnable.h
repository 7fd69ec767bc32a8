// On every activation: activates the objects of Show, then deactivates those of Hide.
#pragma once

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

template <typename T>
class TypeBuilder;

class ShowHideOnEnable : public Component {
  public:
    std::vector<Ref<SceneObject>> Show;
    std::vector<Ref<SceneObject>> Hide;

    static void Describe(TypeBuilder<ShowHideOnEnable>& t);

    void OnEnable() override;
};

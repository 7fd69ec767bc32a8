// Shows one list of objects while a toggle is on and another while it is off.
#pragma once

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Toggle.h"

template <typename T>
class TypeBuilder;
class SceneObject;

class UIToggle : public Component {
  public:
    Ref<::Toggle> _toggle;
    std::vector<Ref<SceneObject>> _objsOn;
    std::vector<Ref<SceneObject>> _objsOff;

    static void Describe(TypeBuilder<UIToggle>& t);

    ::Toggle* Toggle() const { return _toggle.Get(); }
    void OnToggleChange();
    void IsOn(bool on);
};

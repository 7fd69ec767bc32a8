// Tabs: of the toggles that name this group at most one is on. Turning one on turns the others off;
// without allowSwitchOff a click on the one that is on leaves it on.
#pragma once

#include <vector>

#include "platform/scene/Component.h"

template <typename T>
class TypeBuilder;
class Toggle;

class ToggleGroup : public Component {
  public:
    bool allowSwitchOff = false;

    static void Describe(TypeBuilder<ToggleGroup>& t);

    // Called by the toggles themselves.
    void Register(Toggle* toggle);
    void Unregister(Toggle* toggle);
    void NotifyOn(Toggle* toggle);

  private:
    std::vector<Toggle*> toggles_;
};

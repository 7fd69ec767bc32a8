// One group tab of the room list: its toggle shows the page of the group's cells.
#pragma once

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

template <typename T>
class TypeBuilder;
class RoomCellView;
class SceneObject;
class Toggle;

class RoomGroupCellView : public Component {
  public:
    std::vector<Ref<RoomCellView>> RoomCells;
    Ref<Toggle> toggle;
    Ref<SceneObject> tab;          // the page of cells shown while the toggle is on
    Ref<SceneObject> toggleOnObj;  // the toggle's look while on

    static void Describe(TypeBuilder<RoomGroupCellView>& t);

    bool IsToggleOn() const;
    void HandleToggle();
    // Bound to the toggle: the tabs of one row act as one choice (a tapped tab stays on, the others go
    // off), then the room screen redraws its pages.
    void OnTabClick();
};

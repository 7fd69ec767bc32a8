// The daily popup: a calendar tab (daily reward) and a quest tab (daily quests and trophies), and the
// badge on the menu's daily button. Closing on the calendar tab claims a day that waits.
#pragma once

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

template <typename T>
class TypeBuilder;
class CanvasGroup;
class DailyQuestController;
class DailyRewardController;
class SceneObject;
class ShopUnlockItem;
class UIToggle;

class DailyPopup : public Component {
  public:
    Ref<CanvasGroup> _container;
    Ref<::DailyQuestController> DailyQuestController;
    Ref<::DailyRewardController> DailyRewardController;
    std::vector<Ref<UIToggle>> _toggles;  // 0: the calendar, 1: the quests
    Ref<SceneObject> _btnNotification;
    Ref<ShopUnlockItem> _unlockRandomItem;

    static void Describe(TypeBuilder<DailyPopup>& t);

    void OnOpen();
    void OnClose();
    void CheckReward();
    void OnToggleChange(bool isOn);
    void ShowHideNotification();
    bool IsOpen() const;

    static constexpr float kFadeIn = 0.5f;
};

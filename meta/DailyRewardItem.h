// One day of the daily reward calendar: its prize (coins, hints, skips, maybe a random locked item)
// and its look: past, today (claimable or ticked) or to come.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

template <typename T>
class TypeBuilder;
class Button;
class DailyRewardController;
class Image;
class SceneObject;
class ShopItem;
class Text;

class DailyRewardItem : public Component {
  public:
    int day = 1;
    int _hintAmount = 0;
    int _skipAmount = 0;
    int _coinAmount = 0;
    bool _rewardSkin = false;
    Ref<Text> dayText;
    Ref<SceneObject> _availableClaimObj;
    Ref<SceneObject> _tickClaimedObj;
    Ref<SceneObject> _unavailableClaimObj;
    Ref<SceneObject> _rewardSkinObj;
    Ref<Image> _skinImage;
    Ref<Button> _button;
    Ref<ShopItem> _shopItem;  // drawn once per run, when first needed
    int _availableReward = 0;
    int _lastReward = 0;

    static void Describe(TypeBuilder<DailyRewardItem>& t);

    bool CanClaim() const { return day == _availableReward && day != _lastReward; }
    void UpdateUI();
    void ClaimPrize();
    void ClaimPrizeWhenClose();

  private:
    DailyRewardController* Controller() const;
};

// The prize of one piece of the lucky-spin wheel: coins, hints, skips, or a locked shop item of kind
// Spin (shown by `unlockItem`, drawn anew once the shown one has been given).
#pragma once

#include <memory>

#include "core/Callback.h"
#include "platform/content/EnumNames.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

template <typename T>
class TypeBuilder;
class Image;
class SceneObject;
class ShopUnlockItem;
class Sprite;

class RewardSpin : public Component {
  public:
    enum class RewardType : int { Coin = 0, Hint = 1, Skip = 2, Skin = 3 };

    RewardType rewardType = RewardType::Coin;
    int amount = 0;
    Ref<Image> imageReward;  // the image on the same object, taken at start
    Ref<ShopUnlockItem> unlockItem;
    Ref<SceneObject> transformCoin;
    bool claimed = true;  // the shown item has been given: draw another

    static void Describe(TypeBuilder<RewardSpin>& t);

    void Awake() override;

    std::shared_ptr<Sprite> spriteReward() const;
    void Rewarded(Callback<> callback);
    void Refresh();

    static constexpr float kCallbackDelay = 1.0f;
};

SLOTFIT_ENUM(RewardSpin::RewardType, Coin, Hint, Skip, Skin);

/*
 * Holds the prize of one wheel piece, gives it out and renews it. Rewarded hands over the prize,
 * marks it claimed and arranges for the caller's callback: coins pass it to the flying coin view,
 * while the other kinds run it after a fixed delay. Refresh then draws a new shop item where the
 * old one has been given.
 */
#include "meta/RewardSpin.h"

#include "meta/ShopUnlockItem.h"
#include "platform/content/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/Image.h"
#include "ui/TaskUtil.h"
#include "ui/UIController.h"

void RewardSpin::Describe(TypeBuilder<RewardSpin>& t) {
    t.Field("rewardType", &RewardSpin::rewardType)
        .Field("amount", &RewardSpin::amount)
        .Field("imageReward", &RewardSpin::imageReward)
        .Field("unlockItem", &RewardSpin::unlockItem)
        .Field("transformCoin", &RewardSpin::transformCoin)
        .Field("claimed", &RewardSpin::claimed);
    t.Method("Refresh", &RewardSpin::Refresh);
}
SLOTFIT_COMPONENT(RewardSpin);

void RewardSpin::Awake() {
    // Taken at creation: the wheel draws its first item before its first frame.
    imageReward = Ref<Image>(sceneObject()->GetComponent<Image>());
    // Pieces of other kinds drop the reference, which makes Refresh return early for them.
    if (rewardType != RewardType::Skin) unlockItem = Ref<ShopUnlockItem>();
}

std::shared_ptr<Sprite> RewardSpin::spriteReward() const {
    const Image* img = imageReward.Get();
    return img ? img->sprite : nullptr;
}

void RewardSpin::Rewarded(Callback<> callback) {
    // A rewardType number without a name gives null here and is logged as "?".
    const std::string* kind = EnumToName(rewardType);
    Log::Info("Spin wheel reward : " + (kind ? *kind : std::string("?")) + " x" + std::to_string(amount));
    UIController* ui = UIController::Instance.Get();
    // Holds its own copy of the callback, since the delay outlasts this call.
    auto later = [callback] { TaskUtil::Delay(kCallbackDelay, callback); };
    SettingsStore::Transaction together;  // a prize of several values lands whole
    switch (rewardType) {
        case RewardType::Coin:
            if (ui) {
                // Coins fly from the prize's image, or from the piece itself if it has none.
                const Image* img = imageReward.Get();
                const glm::vec3 from =
                    img ? img->sceneObject()->transform.Position() : sceneObject()->transform.Position();
                ui->StartFlyViewCoin(from, amount, callback);
            } else if (callback) {
                // With no UI there is no coin flight to finish, so the callback runs at once and
                // the caller is not left waiting.
                callback();
            }
            break;
        case RewardType::Hint:
            if (ui) ui->OnHintChanged(amount);
            later();
            break;
        case RewardType::Skip:
            if (ui) ui->OnSkipChanged(amount);
            later();
            break;
        case RewardType::Skin:
            if (ShopUnlockItem* item = unlockItem.Get()) item->OnUnlockItem();
            later();
            break;
    }
    claimed = true;
}

void RewardSpin::Refresh() {
    ShopUnlockItem* item = unlockItem.Get();
    // An item not yet given stays on the wheel. As claimed starts out true, the first Refresh
    // draws one.
    if (!item || !claimed) return;
    item->TryGetSpinItem();
    claimed = false;
}

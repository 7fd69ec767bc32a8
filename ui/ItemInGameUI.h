// One button of the item bar, made by the gameplay screen from its button template for each item of
// the level. While its item sits in a slot or is dragged its icon is hidden.
#pragma once

#include <memory>

#include "core/Callback.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

template <typename T>
class TypeBuilder;
class Image;
class Sprite;
class SceneObject;
class ItemInGame;

class ItemInGameUI : public Component {
  public:
    Ref<ItemInGame> item;
    Ref<Image> backGround;
    std::shared_ptr<Sprite> normalItemSpr;
    std::shared_ptr<Sprite> specialItemSpr;
    Ref<Image> itemIcon;
    Ref<SceneObject> iconAds;  // the video badge of a locked special item

    static void Describe(TypeBuilder<ItemInGameUI>& t);

    void SetUp(ItemInGame* newItem);
    void OnSelected();
    void OnUnSelected();
    // The icon grows from nothing in 0.25 s while the board waits.
    void PlaySwapItemAnim(Callback<> onCompleted);
    // The icon shows again, growing from nothing in `duration` seconds while the board waits.
    void Detach(float duration);

    // The icon at its picture's size times `grow` (the two-row bar draws smaller buttons, fuller).
    void SetIconGrow(float grow);

  private:
    void FitIcon();
    void PopIn(float duration, Callback<> onCompleted);
    void SetIconActive(bool active);

    float iconGrow_ = 1.0f;
};

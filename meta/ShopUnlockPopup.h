// The offer of one random locked item for a rewarded video, every five levels. It blocks the board
// while it shows; the decline button appears only after a moment.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

template <typename T>
class TypeBuilder;
class CanvasGroup;
class Image;
class SceneObject;
class ShopItem;

class ShopUnlockPopup : public Component {
  public:
    Ref<CanvasGroup> _container;
    Ref<SceneObject> btnLoseIt;
    Ref<Image> itemImg;
    Ref<ShopItem> item;

    static void Describe(TypeBuilder<ShopUnlockPopup>& t);

    void OnOpen();
    void SetUpItem(ShopItem* _item);
    void OnClose();
    void OnClickGetItBtn();
    bool IsOpen() const;

    static constexpr float kFadeIn = 0.5f;
    static constexpr float kLoseItDelay = 2.5f;
    static constexpr float kLoseItGrow = 0.5f;

  private:
    void BlockLevel(bool blocked);
};

// One cell of the room list: the furniture item it stands for, drawn as placed, unlocked or locked with
// its price mark. A tap places the item, or first unlocks it for coins or a rewarded video.
#pragma once

#include <memory>

#include "meta/RoomUnlockType.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

template <typename T>
class TypeBuilder;
class Button;
class Image;
class SceneObject;
class Sprite;

class RoomCellView : public Component {
  public:
    int CellID = 0;  // the RoomItem.ID of its item, unique over all rooms
    int RoomID = 1;
    bool IsDefault = false;  // placed at the first setup; never shows the lock mark
    RoomUnlockType UnlockType = RoomUnlockType::Coin;
    Ref<Image> image;
    std::shared_ptr<Sprite> lockSprite;
    std::shared_ptr<Sprite> unlockSprite;
    std::shared_ptr<Sprite> currentSprite;
    Ref<SceneObject> lockObj;
    Ref<SceneObject> currentObj;
    Ref<SceneObject> videoObj;
    Ref<SceneObject> coinObj;
    Ref<Button> btn;  // the cell's own button, found at creation

    static void Describe(TypeBuilder<RoomCellView>& t);

    void Awake() override;

    void UpdateUI();
    void OnCellClick();

    static constexpr int kPrice = 200;
};

// One item of a level. Its own scene object is active only while it is dragged; in a slot the slot's
// pose (or the slot's icon) shows it, in the bar its button does.
#pragma once

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

template <typename T>
class TypeBuilder;
class SpriteRenderer;
class SceneObject;
class ItemInGameSlot;
class ItemInGameUI;

class ItemInGame : public Component {
  public:
    Ref<SpriteRenderer> itemSpr;
    Ref<ItemInGameSlot> currentSlot;
    Ref<ItemInGameUI> itemInGameUI;
    bool isSpecialItem = false;
    bool isUnlocked = false;
    bool isAttached = false;
    Ref<ItemInGame> swapTo;  // replaces this one in the bar once this one sits in its own slot
    std::vector<Ref<SceneObject>> showOnSwap;
    std::vector<Ref<SceneObject>> hideOnSwap;

    static void Describe(TypeBuilder<ItemInGame>& t);

    // Binds the bar button; only the special item stays locked.
    void SetUpItem(ItemInGameUI* button);
    void OnSelected();
    void OnUnSelected();
    void AttachItemTo(ItemInGameSlot* slot);
    // Back to the bar at once, or (DetachItem) with the icon popping in over 0.25 s.
    void BackToSlotUI();
    void DetachItem();
    void SwapItem();

  private:
    void LeaveSlot(float iconDuration);
};

/*
 * Keeps an item's links to its bar button and its slot in step as it is picked up, attached,
 * returned or replaced. Attaching records the slot on the item and then hands over to the slot,
 * which redraws itself and has the level check for a win. Leaving changes only the item and its
 * button, so the caller must clear or refill the slot.
 */
#include "game/ItemInGame.h"

#include "game/ItemInGameSlot.h"
#include "platform/content/TypeRegistry.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"
#include "ui/ItemInGameUI.h"

void ItemInGame::Describe(TypeBuilder<ItemInGame>& t) {
    t.Field("itemSpr", &ItemInGame::itemSpr)
        .Field("currentSlot", &ItemInGame::currentSlot)
        .Field("itemInGameUI", &ItemInGame::itemInGameUI)
        .Field("isSpecialItem", &ItemInGame::isSpecialItem)
        .Field("isUnlocked", &ItemInGame::isUnlocked)
        .Field("isAttached", &ItemInGame::isAttached)
        .Field("swapTo", &ItemInGame::swapTo)
        .Field("showOnSwap", &ItemInGame::showOnSwap)
        .Field("hideOnSwap", &ItemInGame::hideOnSwap);
}
SLOTFIT_COMPONENT(ItemInGame);

void ItemInGame::SetUpItem(ItemInGameUI* button) {
    itemInGameUI = Ref<ItemInGameUI>(button);
    if (!isSpecialItem) isUnlocked = true;
}

void ItemInGame::OnSelected() {
    sceneObject()->SetActive(true);
}

void ItemInGame::OnUnSelected() {
    sceneObject()->SetActive(false);
}

// The slot the item came from is not cleared here; the caller does that or gives it another item.
void ItemInGame::AttachItemTo(ItemInGameSlot* slot) {
    isAttached = true;
    if (!slot) return;
    currentSlot = Ref<ItemInGameSlot>(slot);
    slot->SetItemInGame(this);
}

void ItemInGame::BackToSlotUI() {
    LeaveSlot(0.0f);
}

void ItemInGame::DetachItem() {
    LeaveSlot(0.25f);
}

void ItemInGame::LeaveSlot(float iconDuration) {
    currentSlot.Reset();
    isAttached = false;
    if (ItemInGameUI* button = itemInGameUI.Get()) button->Detach(iconDuration);
}

void ItemInGame::SwapItem() {
    ItemInGame* next = swapTo.Get();
    if (!next) return;
    if (ItemInGameUI* button = itemInGameUI.Get()) {
        // Button and replacement are bound to each other before the animation starts.
        button->SetUp(next);
        next->SetUpItem(button);
        button->PlaySwapItemAnim(nullptr);
    }
    for (const auto& o : showOnSwap)
        if (o) o->SetActive(true);
    // Runs after the show list, so an object in both lists ends up hidden.
    for (const auto& o : hideOnSwap)
        if (o) o->SetActive(false);
}

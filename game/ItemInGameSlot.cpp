/*
 * Holds at most one item and draws the outcome: the default pose, a pose made for that item, or
 * the item's own sprite through the icon. Filling and clearing both end in ChangePose, which picks
 * among these; filling also tells the level, which may then find the game won. `currentItem` stays
 * set while the level drags the item out, so only the picture changes until the drop.
 */
#include "game/ItemInGameSlot.h"

#include "game/ItemInGame.h"
#include "game/Level.h"
#include "platform/content/TypeRegistry.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tweens.h"

void ItemInGameSlot::Describe(TypeBuilder<ItemInGameSlot>& t) {
    t.Field("arrow", &ItemInGameSlot::arrow)
        .Field("icon", &ItemInGameSlot::icon)
        .Field("targetItem", &ItemInGameSlot::targetItem)
        .Field("currentItem", &ItemInGameSlot::currentItem)
        .Field("defaultPose", &ItemInGameSlot::defaultPose)
        .Field("poseHandles", &ItemInGameSlot::poseHandles)
        .Field("showWhenSpecialAttatched", &ItemInGameSlot::showWhenSpecialAttatched)
        .Field("hideWhenSpecialAttatched", &ItemInGameSlot::hideWhenSpecialAttatched);
}
SLOTFIT_COMPONENT(ItemInGameSlot);

bool ItemInGameSlot::True() const {
    // The first test keeps an empty slot that has no target from counting as solved.
    return currentItem && currentItem == targetItem;
}

bool ItemInGameSlot::isEmpty() const {
    return !currentItem;
}

Level* ItemInGameSlot::OwnerLevel() const {
    return Level::Of(this);
}

void ItemInGameSlot::Start() {
    SetIconActive(false);
    if (arrow) arrow->SetActive(true);
}

void ItemInGameSlot::SetIconActive(bool active) {
    SpriteRenderer* r = icon.Get();
    if (!r) return;
    // An icon drawn by the slot's own object is switched alone, so the slot stays hittable.
    if (r->sceneObject() == sceneObject())
        r->SetEnabled(active);
    else
        r->sceneObject()->SetActive(active);
}

void ItemInGameSlot::HideAllPoses() {
    for (const PoseHandle& h : poseHandles) {
        h.Hide();
        // Inside the loop, so a slot without pose handles keeps its icon as it was.
        SetIconActive(false);
    }
}

void ItemInGameSlot::SetItemInGame(ItemInGame* item) {
    currentItem = Ref<ItemInGame>(item);
    // The sprite must be in place before ChangePose, which may turn the icon on to show it.
    if (SpriteRenderer* r = icon.Get()) r->sprite = (item && item->itemSpr) ? item->itemSpr->sprite : nullptr;
    SetIconActive(false);
    if (arrow) arrow->SetActive(false);
    ChangePose();
    if (Level* level = OwnerLevel()) {
        level->CheckNextHintStep(this);
        level->CheckWin();
    }
}

// Clears the slot's side only; the item's `currentSlot` and `isAttached` are left to the caller,
// and the level is not told.
void ItemInGameSlot::ReSetSlot() {
    currentItem.Reset();
    if (SpriteRenderer* r = icon.Get()) r->sprite = nullptr;
    SetIconActive(false);
    if (arrow) arrow->SetActive(true);
    ChangePose();
}

void ItemInGameSlot::ShowPoseDefault() {
    if (defaultPose) defaultPose->SetActive(true);
    HideAllPoses();
    SetIconActive(false);
}

void ItemInGameSlot::ChangePose() {
    ItemInGame* held = currentItem.Get();
    if (!held) {
        ShowPoseDefault();
        return;
    }
    // The special item in its own slot changes the whole board: every slot in the level's list
    // shows its win pose, and this slot's own handles are not used.
    if (True() && held->isSpecialItem) {
        if (Level* level = OwnerLevel()) level->ShowWinPose();
        for (const auto& o : showWhenSpecialAttatched)
            if (o) o->SetActive(true);
        for (const auto& o : hideWhenSpecialAttatched)
            if (o) o->SetActive(false);
        return;
    }
    HideAllPoses();
    for (const PoseHandle& h : poseHandles) {
        // The first handle for the item wins. If there is none, neither the default pose nor the
        // icon is turned on here.
        if (h.item != held) continue;
        // Without a picture the slot draws the item itself over its default pose.
        h.Show([this](bool hasPicture) {
            SetIconActive(!hasPicture);
            if (defaultPose) defaultPose->SetActive(!hasPicture);
        });
        break;
    }
}

// Shows the pose of the target item, not of the held one, so it also works on a slot that is
// empty.
void ItemInGameSlot::ShowWinPose() {
    if (defaultPose) defaultPose->SetActive(false);
    HideAllPoses();
    for (const PoseHandle& h : poseHandles) {
        if (h.item != targetItem) continue;
        h.Show();
        break;
    }
}

void ItemInGameSlot::PlayAnimMoveFrom(const Transform& start, Callback<> onCompleted) {
    Level* level = OwnerLevel();
    if (level) level->isBlocked = true;
    ShowPoseDefault();
    // Must follow ShowPoseDefault, which switches the icon off.
    SetIconActive(true);
    SpriteRenderer* r = icon.Get();
    // Without an icon nothing can fly, so the end state is reached and the callback runs before
    // this call returns.
    if (!r) {
        ChangePose();
        if (level) level->isBlocked = false;
        if (onCompleted) onCompleted();
        return;
    }
    Transform& iconTransform = r->transform();
    const glm::vec3 home = iconTransform.Position();
    iconTransform.SetPosition(start.Position());
    // Slot and level may be gone when the flight ends, so both are held as refs; the callback runs
    // either way.
    Ref<ItemInGameSlot> self(this);
    Ref<Level> board(level);
    Tweens::Move(iconTransform, {home.x, home.y, 0.0f}, 0.25f).OnComplete([self, board, onCompleted] {
        if (ItemInGameSlot* s = self.Get()) {
            s->SetIconActive(false);
            s->ChangePose();
        }
        if (Level* l = board.Get()) l->isBlocked = false;
        if (onCompleted) onCompleted();
    });
}

void ItemInGameSlot::CheckSwap() {
    if (!True() || !currentItem->swapTo) return;
    currentItem->SwapItem();
    // The slot keeps its item, so it still counts as solved in the level's win test while
    // inactive.
    sceneObject()->SetActive(false);
}

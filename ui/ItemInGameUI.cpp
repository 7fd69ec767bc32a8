/*
 * Keeps a bar button in step with its level item: SetUp takes the picture and the background from
 * the item, and selecting hides the icon and passes the call on to the item. Unselecting shows the
 * icon again unless the item is attached by then. The two animated returns, swap and detach, both
 * end in PopIn, which holds the level's board blocked until the icon has grown.
 */
#include "ui/ItemInGameUI.h"

#include "game/ItemInGame.h"
#include "game/Level.h"
#include "platform/content/TypeRegistry.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

void ItemInGameUI::Describe(TypeBuilder<ItemInGameUI>& t) {
    t.Field("item", &ItemInGameUI::item)
        .Field("backGround", &ItemInGameUI::backGround)
        .Field("normalItemSpr", &ItemInGameUI::normalItemSpr)
        .Field("specialItemSpr", &ItemInGameUI::specialItemSpr)
        .Field("itemIcon", &ItemInGameUI::itemIcon)
        .Field("iconAds", &ItemInGameUI::iconAds);
}
SLOTFIT_COMPONENT(ItemInGameUI);

void ItemInGameUI::SetIconActive(bool active) {
    if (Image* icon = itemIcon.Get()) icon->sceneObject()->SetActive(active);
}

void ItemInGameUI::SetUp(ItemInGame* newItem) {
    item = Ref<ItemInGame>(newItem);
    if (Image* icon = itemIcon.Get()) {
        icon->sprite = (newItem && newItem->itemSpr) ? newItem->itemSpr->sprite : nullptr;
        icon->sceneObject()->SetActive(true);
    }
    const bool special = newItem && newItem->isSpecialItem;
    if (Image* bg = backGround.Get()) bg->sprite = special ? specialItemSpr : normalItemSpr;
    if (iconAds) iconAds->SetActive(special);
    FitIcon();
}

void ItemInGameUI::SetIconGrow(float grow) {
    iconGrow_ = grow;
    FitIcon();
}

// SetNativeSize comes first so that growth never compounds: a 100-unit picture at 1.1 is 110 units
// wide however often this runs, not 121 the second time.
void ItemInGameUI::FitIcon() {
    Image* icon = itemIcon.Get();
    if (!icon || !icon->sprite) return;
    icon->SetNativeSize();
    if (auto* rt = icon->sceneObject()->GetComponent<RectTransform>()) rt->sizeDelta *= iconGrow_;
}

void ItemInGameUI::OnSelected() {
    ItemInGame* it = item.Get();
    if (!it || it->isAttached) return;
    SetIconActive(false);
    it->OnSelected();
}

// A button with no item counts as unattached, so its icon shows.
void ItemInGameUI::OnUnSelected() {
    const ItemInGame* it = item.Get();
    SetIconActive(!(it && it->isAttached));
}

void ItemInGameUI::PlaySwapItemAnim(Callback<> onCompleted) {
    PopIn(0.25f, std::move(onCompleted));
}

void ItemInGameUI::Detach(float duration) {
    SetIconActive(true);
    PopIn(duration, nullptr);
}

void ItemInGameUI::PopIn(float duration, Callback<> onCompleted) {
    Image* icon = itemIcon.Get();
    Ref<Level> board(Level::Of(item.Get()));
    // With no icon to animate the completion still runs, at once, so a caller waiting on it can go
    // on.
    if (!icon) {
        if (onCompleted) onCompleted();
        return;
    }
    Transform& t = icon->transform();
    // A pop-in still running would leave a shrunken scale to remember.
    Tweens::Kill(t, true);
    if (board) board->isBlocked = true;
    const glm::vec3 scale = t.localScale;
    t.localScale = glm::vec3(0.0f);
    Tweens::Scale(t, scale, duration).OnComplete([board, onCompleted] {
        // The completion runs while the board is still blocked; the flag clears after it.
        if (onCompleted) onCompleted();
        if (board) board->isBlocked = false;
    });
}

/*
 * Runs the character shop: it numbers the items, stores their first ownership, refreshes their
 * cells and switches between the two tabs. FirtInit writes the starting state, while OnSetUp keeps
 * what is stored unless everything is to be unlocked. Both fill allItems before the bulk passes
 * that walk it, and both end in SetUpItems, which refreshes the cells. OnOpen and OnClose also
 * swap the music and the coin display to suit the screen.
 */
#include "meta/ShopPopup.h"

#include "core/LocalStorage.h"
#include "core/SoundController.h"
#include "meta/ShopItem.h"
#include "platform/content/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UIFades.h"
#include "ui/CoinContainer.h"
#include "ui/UIController.h"

void ShopPopup::Describe(TypeBuilder<ShopPopup>& t) {
    t.Field("_container", &ShopPopup::_container)
        .Field("allItems", &ShopPopup::allItems)
        .Field("unlockAllItem", &ShopPopup::unlockAllItem)
        .Field("hatTab", &ShopPopup::hatTab)
        .Field("hatToggle", &ShopPopup::hatToggle)
        .Field("hats", &ShopPopup::hats)
        .Field("skinTab", &ShopPopup::skinTab)
        .Field("skinToggle", &ShopPopup::skinToggle)
        .Field("skins", &ShopPopup::skins)
        .Field("container", &ShopPopup::container);
    t.Method("OnOpen", &ShopPopup::OnOpen)
        .Method("OnClose", &ShopPopup::OnClose)
        .Method("OnToggleChange", &ShopPopup::OnToggleChange)
        .Method("OnBeginDrag", &ShopPopup::OnBeginDrag)
        .Method("OnSetUp", &ShopPopup::OnSetUp)
        .Method("FirtInit", &ShopPopup::FirtInit);
}
SLOTFIT_COMPONENT(ShopPopup);

// Clears first, so repeated calls do not duplicate entries. Empty references are copied too, which
// is why the loops over allItems test each one.
void ShopPopup::FillAllItems() {
    allItems.clear();
    for (const Ref<ShopItem>& h : hats) allItems.push_back(h);
    for (const Ref<ShopItem>& s : skins) allItems.push_back(s);
}

// Needs allItems filled and the items' IDs and types set, since the storage key is built from
// them.
void ShopPopup::StoreAll(int value) {
    for (const Ref<ShopItem>& ref : allItems)
        if (ShopItem* item = ref.Get()) item->SaveItemStatus(value);
}

// Writes the starting state over whatever was stored: the current hat and skin go back to 0, and
// the ownership saved below comes after every Init, so it is the value that stays.
void ShopPopup::FirtInit() {
    Log::Info("Shop Firt Init");
    // Ids and types first, so each item stores under its own key.
    for (size_t i = 0; i < hats.size(); ++i)
        if (ShopItem* h = hats[i].Get()) h->SetUpItem(int(i), ShopItem::kHat);
    for (size_t i = 0; i < skins.size(); ++i)
        if (ShopItem* s = skins[i].Get()) s->SetUpItem(int(i), ShopItem::kSkin);
    for (const Ref<ShopItem>& h : hats)
        if (h) h->Init();
    for (const Ref<ShopItem>& s : skins)
        if (s) s->Init();
    LocalStorage::SetCurrentHatID(0);
    LocalStorage::SetCurrentSkinID(0);
    // Item 0 of each list matches the current IDs just set, so the character starts in an outfit
    // the player owns.
    if (!hats.empty() && hats[0]) hats[0]->SaveItemStatus(1);
    if (!skins.empty() && skins[0]) skins[0]->SaveItemStatus(1);
    FillAllItems();
    // Bonus items are owned from the start. The loop walks allItems, so it has to follow
    // FillAllItems.
    for (const Ref<ShopItem>& ref : allItems)
        if (ShopItem* item = ref.Get(); item && item->unlockType == ShopItemUnlockType::Bonus)
            item->SaveItemStatus(1);
    if (unlockAllItem) StoreAll(1);
    // Comes after all the saves, so the cells are refreshed with the final ownership in place.
    SetUpItems();
    if (Toggle* t = hatToggle.Get()) t->SetIsOn(true);
}

void ShopPopup::OnSetUp() {
    Log::Info("Shop Set Up");
    FillAllItems();
    if (Toggle* t = hatToggle.Get()) t->SetIsOn(true);
    if (unlockAllItem) {
        SetUpItems();  // ids and types, for the keys
        StoreAll(1);
    }
    // Runs again after StoreAll, because the pass above refreshed the cells before the new
    // statuses were written.
    SetUpItems();
}

// An item's ID is its position in its list, and its type keeps hat 2 and skin 2 apart. Reordering
// a list in content therefore moves saved ownership to other items. The refresh at the end reaches
// only what is in allItems.
void ShopPopup::SetUpItems() {
    for (size_t i = 0; i < hats.size(); ++i)
        if (ShopItem* h = hats[i].Get()) h->SetUpItem(int(i), ShopItem::kHat);
    for (size_t i = 0; i < skins.size(); ++i)
        if (ShopItem* s = skins[i].Get()) s->SetUpItem(int(i), ShopItem::kSkin);
    ReloadAllShopItem();
}

void ShopPopup::ReloadAllShopItem() {
    for (const Ref<ShopItem>& ref : allItems)
        if (ShopItem* item = ref.Get()) item->CheckItemStatus();
}

// Also false when the popup's own object is active but a parent is not.
bool ShopPopup::IsOpen() const {
    return sceneObject()->ActiveInHierarchy();
}

void ShopPopup::OnOpen() {
    // Made transparent before the object is activated, so the popup does not flash at full opacity
    // ahead of the fade.
    if (CanvasGroup* group = _container.Get()) {
        group->alpha = 0.0f;
        UIFades::Fade(*group, 1.0f, kFadeIn);
    }
    UIController* ui = UIController::Instance.Get();
    if (ui)
        if (CoinContainer* coins = ui->coinContainer.Get()) coins->Hide();
    sceneObject()->SetActive(true);
    if (SoundController* s = SoundController::Instance.Get()) s->PlayBackgroundSound(s->listMusicShopDecor);
    // A page without a RectTransform is moved back through its plain local position instead.
    if (SceneObject* page = container.Get()) {
        if (RectTransform* rt = page->GetComponent<RectTransform>())
            rt->anchoredPosition = glm::vec2(0.0f);
        else
            page->transform.localPosition = glm::vec3(0.0f);
    }
    // Brings the visible tab in line with the toggles as they stand now.
    OnToggleChange();
}

// The coins come back only over the main menu. The music follows the screen underneath, and if
// neither the menu nor the gameplay is shown, the shop's music is left playing.
void ShopPopup::OnClose() {
    UIController* ui = UIController::Instance.Get();
    SoundController* s = SoundController::Instance.Get();
    if (ui && ui->MainMenuShown()) {
        if (CoinContainer* coins = ui->coinContainer.Get()) coins->Show();
        if (s) s->PlayBackgroundSound(s->listMusicMainMenu);
    }
    if (ui && ui->GamePlayShown() && s) s->PlayBackgroundSound(s->listMusicGamePlay);
    sceneObject()->SetActive(false);
}

// Hides both tabs and then shows at most one. The hat toggle wins if both are on, as can happen
// midway through a switch, and with neither on both tabs stay hidden.
void ShopPopup::OnToggleChange() {
    if (SceneObject* h = hatTab.Get()) h->SetActive(false);
    if (SceneObject* k = skinTab.Get()) k->SetActive(false);
    const Toggle* hat = hatToggle.Get();
    const Toggle* skin = skinToggle.Get();
    if (hat && hat->isOn) {
        if (SceneObject* h = hatTab.Get()) h->SetActive(true);
    } else if (skin && skin->isOn) {
        if (SceneObject* k = skinTab.Get()) k->SetActive(true);
    }
}

void ShopPopup::OnBeginDrag() {
    if (SoundController* s = SoundController::Instance.Get()) s->PlayAudioClip(s->scrollPage);
}

// Returns locked items of every unlock type, hats before skins, going by each item's status field.
std::vector<ShopItem*> ShopPopup::GetItemsNotUnlocked() const {
    std::vector<ShopItem*> out;
    for (const Ref<ShopItem>& ref : allItems)
        if (ShopItem* item = ref.Get(); item && item->status == 0) out.push_back(item);
    return out;
}

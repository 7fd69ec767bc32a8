/*
 * Draws a cell from the id lists kept by the room popup and turns a tap into a placement, an
 * advert or a coin purchase. The cell does not remember whether its item is placed or unlocked:
 * UpdateUI asks RoomPopup::Current each time. A successful tap goes through ChangeItemOfRoom,
 * which updates the lists and redraws the cells, so OnCellClick does not call UpdateUI itself.
 */
#include "meta/RoomCellView.h"

#include <string>

#include "core/LocalStorage.h"
#include "core/SoundController.h"
#include "meta/Room.h"
#include "meta/RoomGroup.h"
#include "meta/RoomPopup.h"
#include "meta/ShopCoinPopup.h"
#include "platform/content/EnumNames.h"
#include "platform/content/TypeRegistry.h"
#include "platform/render/Sprite.h"
#include "platform/scene/SceneObject.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "services/Bridge.h"
#include "ui/UIController.h"

void RoomCellView::Describe(TypeBuilder<RoomCellView>& t) {
    t.Field("CellID", &RoomCellView::CellID)
        .Field("RoomID", &RoomCellView::RoomID)
        .Field("IsDefault", &RoomCellView::IsDefault)
        .Field("UnlockType", &RoomCellView::UnlockType)
        .Field("image", &RoomCellView::image)
        .Field("lockSprite", &RoomCellView::lockSprite)
        .Field("unlockSprite", &RoomCellView::unlockSprite)
        .Field("currentSprite", &RoomCellView::currentSprite)
        .Field("lockObj", &RoomCellView::lockObj)
        .Field("currentObj", &RoomCellView::currentObj)
        .Field("videoObj", &RoomCellView::videoObj)
        .Field("coinObj", &RoomCellView::coinObj);
    t.Method("UpdateUI", &RoomCellView::UpdateUI).Method("OnCellClick", &RoomCellView::OnCellClick);
}
SLOTFIT_COMPONENT(RoomCellView);

void RoomCellView::Awake() {
    btn = Ref<Button>(sceneObject()->GetComponent<Button>());
    // The button lives on the cell's own object, so the listener goes with it.
    Ref<RoomCellView> self(this);
    if (Button* b = btn.Get())
        b->onClick.AddListener([self] {
            if (self) self->OnCellClick();
        });
}

void RoomCellView::UpdateUI() {
    // All four marks go off first, so each branch below only turns on what it needs. With no popup
    // the cell keeps its last sprite and shows no mark.
    for (Ref<SceneObject>* mark : {&lockObj, &currentObj, &videoObj, &coinObj})
        if (SceneObject* o = mark->Get()) o->SetActive(false);
    const RoomPopup* rooms = RoomPopup::Current();
    if (!rooms) return;
    Image* img = image.Get();
    // Tested before IsUnlocked because a placed item is in both lists; the other way round it
    // would be drawn as merely unlocked.
    if (rooms->IsActive(CellID)) {
        if (currentObj) currentObj->SetActive(true);
        if (img) img->sprite = currentSprite;
    } else if (rooms->IsUnlocked(CellID)) {
        if (img) img->sprite = unlockSprite;
    } else {
        // IsDefault suppresses the lock alone, while the price marks depend on UnlockType, so a
        // Bonus cell gets neither of those.
        if (lockObj && !IsDefault) lockObj->SetActive(true);
        if (img) img->sprite = lockSprite;
        if (coinObj && UnlockType == RoomUnlockType::Coin) coinObj->SetActive(true);
        if (videoObj && UnlockType == RoomUnlockType::Video) videoObj->SetActive(true);
    }
}

void RoomCellView::OnCellClick() {
    RoomPopup* rooms = RoomPopup::Current();
    // A tap on the item already placed ends here, without the select sound.
    if (!rooms || rooms->IsActive(CellID)) return;
    if (rooms->IsUnlocked(CellID)) {
        rooms->ChangeItemOfRoom(this, true);
    } else {
        Ref<RoomCellView> self(this);
        Bridge* bridge = Bridge::Instance();
        if (UnlockType == RoomUnlockType::Video) {
            if (bridge)
                bridge->ShowRewardedAd([self] {
                    // Runs when the advert reports back, by which time the popup or this cell may
                    // be gone, so both are looked up again.
                    if (RoomPopup* r = RoomPopup::Current(); r && self) r->ChangeItemOfRoom(self.Get(), true);
                });
        } else if (UnlockType == RoomUnlockType::Coin) {
            UIController* ui = UIController::Instance.Get();
            // The price itself is enough: with 200 coins the item is bought, with 199 the coin
            // shop opens instead.
            if (LocalStorage::Coin() >= kPrice) {
                // The coins go and the item comes in one write: a kill leaves both or neither.
                SettingsStore::Transaction together;
                if (ui) ui->OnCoinChanged(-kPrice, true);
                rooms->ChangeItemOfRoom(this, true);
            } else if (ui && ui->shopCoinPopup) {
                ui->shopCoinPopup->OnOpen();
            }
        }
        // Sent at the tap, whatever comes of it.
        if (Room* room = rooms->CurrentRoom(); room && bridge)
            if (const std::string* name = EnumToName(room->GetRoomGroup(CellID)))
                bridge->SendEventToFirebase("Room_Buy_" + *name);
    }
    if (SoundController* s = SoundController::Instance.Get()) s->PlayAudioClip(s->selectItem);
}

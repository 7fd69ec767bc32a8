/*
 * Turns a single pointer into item moves and follows them through to the win. Update picks an item
 * up on press, moves it while held and settles it on release; `currentItemUI` or `currentItemSlot`
 * records where the drag began, and ProcessMouseUp clears both along with `currentItem`. Attaching
 * runs through the item to its slot, which calls back into CheckNextHintStep and then CheckWin. A
 * win is stored at once, while ShowWin follows 1.5 s later. Delayed steps hold a Ref to the level
 * and do nothing once it is gone.
 */
#include "game/Level.h"

#include "core/SoundController.h"
#include "game/GameController.h"
#include "game/Hint.h"
#include "game/InputManager.h"
#include "game/ItemInGame.h"
#include "game/ItemInGameSlot.h"
#include "game/LevelSound.h"
#include "platform/content/TypeRegistry.h"
#include "platform/input/Pointer.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"
#include "services/Bridge.h"
#include "ui/FadeUtility.h"
#include "ui/GamePlay.h"
#include "ui/ItemInGameUI.h"
#include "ui/TapToPlayPopup.h"
#include "ui/TaskUtil.h"
#include "ui/UIController.h"

namespace {

GameController* Controller() {
    return GameController::Instance;
}

int CurrentLevelID() {
    GameController* gc = Controller();
    // Without a controller the level counts as number 1, so Start shows its hint.
    return gc ? gc->currentLevelID : 1;
}

// Takes a pointer to member, so the clip is read only once the controller is known to exist.
void PlayClip(std::shared_ptr<AudioClip> SoundController::*clip) {
    if (SoundController* s = SoundController::Instance.Get()) s->PlayAudioClip(s->*clip);
}

}  // namespace

void Level::Describe(TypeBuilder<Level>& t) {
    t.Field("isWin", &Level::isWin)
        .Field("isLose", &Level::isLose)
        .Field("isBlocked", &Level::isBlocked)
        .Field("inputManager", &Level::inputManager)
        .Field("PoseBe", &Level::PoseBe)
        .Field("PoseWin", &Level::PoseWin)
        .Field("itemsShowInUI", &Level::itemsShowInUI)
        .Field("slots", &Level::slots)
        .Field("specialSlot", &Level::specialSlot)
        .Field("isUseSpecialSlot", &Level::isUseSpecialSlot)
        .Field("currentItemUI", &Level::currentItemUI)
        .Field("currentItemSlot", &Level::currentItemSlot)
        .Field("currentItem", &Level::currentItem)
        .Field("beforeShowWin", &Level::beforeShowWin)
        .Field("isShowingHint", &Level::isShowingHint)
        .Field("CurrentHintStep", &Level::CurrentHintStep)
        .Field("reloadLevelToShowHint", &Level::reloadLevelToShowHint)
        .Field("hints", &Level::hints)
        .Field("hintShowed", &Level::hintShowed)
        .Field("levelSound", &Level::levelSound)
        .Field("winScale", &Level::winScale)
        .Field("winOffset", &Level::winOffset)
        .Field("gamePlay", &Level::gamePlay)
        .Field("isTouch", &Level::isTouch)
        .Field("fewestDrags", &Level::fewestDrags)
        .Field("dragsMade", &Level::dragsMade);
    t.Method("ShowHint", &Level::ShowHint)
        .Method("HideHint", &Level::HideHint)
        .Method("CheckWin", &Level::CheckWin)
        .Method("ShowWinPose", &Level::ShowWinPose)
        .Method("ShowSpecialSlot", &Level::ShowSpecialSlot)
        .Method("ShowWin", &Level::ShowWin)
        .Method("CheckShowUnlockPopup", &Level::CheckShowUnlockPopup);
}
SLOTFIT_COMPONENT(Level);

Level* Level::Of(const Component* c) {
    return (c && c->sceneObject()) ? c->sceneObject()->GetComponentInParent<Level>() : nullptr;
}

void Level::Start() {
    CurrentHintStep = 0;
    reloadLevelToShowHint = false;
    isBlocked = false;
    isShowingHint = false;
    isTouch = false;
    isUseSpecialSlot = false;
    SetUpItemBar();
    if (GamePlay* screen = gamePlay.Get()) screen->ShowItenContainer(true);
    // Stays hidden until UnlockSpecialItem brings it out.
    if (specialSlot) specialSlot->sceneObject()->SetActive(false);
    // Level 1 starts with its hint showing; from level 2 on it has to be requested.
    if (CurrentLevelID() < 2) ShowHint();
}

void Level::SetUpItemBar() {
    if (itemBarSetUp_) return;
    itemBarSetUp_ = true;
    UIController* ui = UIController::Instance.Get();
    gamePlay = ui ? ui->gamePlay : Ref<GamePlay>();
    if (GamePlay* screen = gamePlay.Get()) screen->SetUpItemInGameUI();
}

void Level::OnDestroy() {
    if (SoundController* s = SoundController::Instance.Get()) s->StopAudioClip();
}

void Level::Update() {
    UIController* ui = UIController::Instance.Get();
    // The board takes input only while the game screen is the current one, so a popup opened over
    // it stops the drag handling.
    if (!ui || !ui->gamePlay || ui->currentUI.Get() != static_cast<BaseUI*>(ui->gamePlay.Get())) return;
    // winGame() keeps input shut from the winning drop onwards, without waiting for `isWin` to be
    // set.
    if (isWin || isLose || isBlocked || winGame()) return;
    const PointerState& pointer = Pointer::State();
    if (pointer.down) {
        isTouch = true;
        // A drag that began in the bar is not restarted by another press.
        if (!currentItemUI) ProcessMouseDown();
    }
    // A release counts only if its press was seen here, so a touch that began while input was
    // ignored does nothing.
    if (!isTouch) return;
    if (pointer.held && currentItem) PutAtTouch(currentItem.Get());
    if (isTouch && pointer.up) {
        isTouch = false;
        ProcessMouseUp();
    }
}

glm::vec3 Level::TouchWorld() const {
    glm::vec3 p = inputManager ? inputManager->MousePosToWorld() : glm::vec3(0.0f);
    // Dragged items stay at z = 0 whatever depth the conversion gives.
    p.z = 0.0f;
    return p;
}

void Level::PutAtTouch(ItemInGame* item) const {
    if (item) item->transform().SetPosition(TouchWorld());
}

ItemInGameUI* Level::ButtonUnderTouch() const {
    return inputManager ? inputManager->GetTouchUI_Object<ItemInGameUI>() : nullptr;
}

ItemInGameSlot* Level::SlotUnderTouch() const {
    return inputManager ? inputManager->GetTouchObjectIncludeChild2D<ItemInGameSlot>() : nullptr;
}

void Level::ProcessMouseDown() {
    // The button of an attached item does not take the press, which then goes on to the slots.
    if (ItemInGameUI* button = ButtonUnderTouch(); button && button->item && !button->item->isAttached) {
        ItemInGame* item = button->item.Get();
        if (item->isUnlocked) {
            SelectItemUI(button);
        } else if (Bridge* bridge = Bridge::Instance()) {
            // The ad ends at some later time, when the level or the item may be gone. The press
            // itself starts no drag.
            Ref<Level> self(this);
            Ref<ItemInGame> locked(item);
            bridge->ShowRewardedAd([self, locked] {
                if (self && locked) self->UnlockSpecialItem(locked.Get());
            });
        }
        return;
    }
    ItemInGameSlot* slot = SlotUnderTouch();
    if (slot && !slot->isEmpty()) SelectItemSlot(slot);
}

void Level::SelectItemUI(ItemInGameUI* itemInGameUI) {
    PlayClip(&SoundController::takeItem);
    currentItemUI = Ref<ItemInGameUI>(itemInGameUI);
    currentItem = itemInGameUI->item;
    PutAtTouch(currentItem.Get());
    itemInGameUI->OnSelected();
}

void Level::SelectItemSlot(ItemInGameSlot* itemInGameSlot) {
    PlayClip(&SoundController::takeItem);
    currentItemSlot = Ref<ItemInGameSlot>(itemInGameSlot);
    // The slot looks empty during the drag although it still holds the item.
    itemInGameSlot->ShowPoseDefault();
    // The slot keeps the item as its own during the drag.
    currentItem = itemInGameSlot->currentItem;
    ItemInGame* item = currentItem.Get();
    if (!item) return;
    // Moved to the touch before OnSelected activates it, or it could appear at its old position
    // first.
    PutAtTouch(item);
    itemInGameSlot->SetIconActive(false);
    item->OnSelected();
}

// Settles the drop by what lies under the pointer. A slot is tried before a bar button, so it wins
// where the two overlap. Whatever the outcome, the item's own scene object is hidden again and the
// drag's refs are cleared.
void Level::ProcessMouseUp() {
    ItemInGame* item = currentItem.Get();
    if (!item) return;
    ItemInGameSlot* slot = SlotUnderTouch();
    ItemInGameUI* button = ButtonUnderTouch();
    if (slot) {
        HandleSlotInteraction(slot);
    } else if (button) {
        PlayClip(&SoundController::putItem);
        // The slot has kept the item during the drag, so it must be emptied before the item
        // returns to the bar.
        if (currentItemSlot) currentItemSlot->ReSetSlot();
        item->BackToSlotUI();
        reloadLevelToShowHint = true;
        HideHint();
    } else if (currentItemSlot) {
        // Dropped on nothing: the slot still holds the item, so redrawing its pose undoes the
        // pick-up. An item from the bar needs no such step.
        currentItemSlot->ChangePose();
    }
    if (ItemInGameUI* selected = currentItemUI.Get()) selected->OnUnSelected();
    currentItemUI.Reset();
    item->OnUnSelected();
    currentItem.Reset();
    currentItemSlot.Reset();
}

// Three cases follow: an empty slot takes the item, a filled slot exchanges with the slot of
// origin, and a filled slot hit from the bar sends its item back there. They meet in the attach at
// the end, which overwrites what the slot held.
void Level::HandleSlotInteraction(ItemInGameSlot* slot) {
    ItemInGame* dragged = currentItem.Get();
    if (!slot || !dragged) return;
    // Each drop on a slot counts as one, whatever comes of it.
    ++dragsMade;
    ItemInGameSlot* from = currentItemSlot.Get();
    if (slot->isEmpty()) {
        // Once the special slot is in use, an empty slot takes only its own target; another item
        // goes back to the bar.
        if (isUseSpecialSlot) {
            if (slot->targetItem == dragged) {
                PlayClip(&SoundController::putItem);
                dragged->AttachItemTo(slot);
            } else {
                dragged->BackToSlotUI();
            }
            return;
        }
        PlayClip(&SoundController::putItem);
        // Emptied first, or the item would be held by two slots.
        if (from) from->ReSetSlot();
    } else if (from) {
        // Exchange: the slot's item goes to where the dragged one came from, flying from the drop point.
        PlayClip(&SoundController::putItem);
        // For example, A is dragged from slot 1 onto slot 2, which holds B. B is attached to slot
        // 1 here and is in both slots until A replaces it in slot 2 below. The win check that
        // matters is therefore the one run by that second attach.
        slot->currentItem->AttachItemTo(from);
        Ref<ItemInGameSlot> origin(from);
        from->PlayAnimMoveFrom(dragged->transform(), [origin] {
            // Left until the flight has landed, because a swap switches the slot off.
            if (origin) origin->CheckSwap();
        });
    } else {
        PlayClip(&SoundController::putItem);
        // Only the item and its button are updated here; the slot's link to it is replaced by the
        // attach below.
        slot->currentItem->DetachItem();
    }
    dragged->AttachItemTo(slot);
    // Must come after the attach, as it tests the item the slot now holds.
    slot->CheckSwap();
}

bool Level::winGame() const {
    // An empty list does not count as solved, so a level without slots can be won only through its
    // special slot. A missing entry in the list also prevents the first way to win.
    bool all = !slots.empty();
    for (const auto& s : slots)
        if (!s || !s->True()) {
            all = false;
            break;
        }
    if (all) return true;
    return specialSlot && specialSlot->True();
}

// Runs each time a slot is given an item, so it returns early on most drops of a level.
void Level::CheckWin() {
    if (!winGame()) return;
    // Stored the moment it is won: the screens that show the win come seconds later.
    if (GameController* gc = Controller()) gc->StoreWinOnce(*this);
    beforeShowWin.Invoke();
    if (GamePlay* screen = gamePlay.Get()) {
        FadeUtility::Fade(screen->itemContainer.Get(), 1.0f, 0.0f, 0.5f, nullptr);
        if (screen->bottomBtns) screen->bottomBtns->SetActive(false);
    }
    Ref<Level> self(this);
    // The item bar has faded after 0.5 s, which leaves the finished board in view for about one
    // more second.
    TaskUtil::Delay(1.5f, [self] {
        if (self) self->ShowWin();
    });
}

// Reached from a slot that has received the special item as its target. The ordinary slots then
// show their solved poses even if the player never filled them.
void Level::ShowWinPose() {
    for (const auto& s : slots)
        if (s) s->ShowWinPose();
}

void Level::ShowSpecialSlot() {
    if (!specialSlot) {
        Log::Error("MISSING SPECIAL SLOT");
        return;
    }
    // The ordinary slots are only switched off; the items in them stay attached.
    for (const auto& s : slots)
        if (s) s->sceneObject()->SetActive(false);
    specialSlot->sceneObject()->SetActive(true);
}

// Runs when the rewarded ad calls back and moves the level to its second way to win. The special
// slot replaces the ordinary ones, the hint and its button go away, and drops follow the stricter
// rule in HandleSlotInteraction.
void Level::UnlockSpecialItem(ItemInGame* item) {
    PlayClip(&SoundController::collectFx);
    item->isUnlocked = true;
    if (ItemInGameUI* button = item->itemInGameUI.Get())
        if (button->iconAds) button->iconAds->SetActive(false);
    ShowSpecialSlot();
    if (GamePlay* screen = gamePlay.Get())
        if (screen->btnHint) screen->btnHint->SetActive(false);
    HideHint();
    isUseSpecialSlot = true;
}

void Level::ShowWin() {
    if (SceneObject* before = PoseBe.Get()) {
        Ref<SceneObject> ref(before);
        FadeUtility::Fade(before, 1.0f, 0.0f, 0.5f, [ref] {
            // Switched off only when the fade has ended; doing it earlier would cut the fade
            // short.
            if (ref) ref->SetActive(false);
        });
    }
    if (SceneObject* after = PoseWin.Get()) {
        // Active from the start of its 1.5 s fade, so it comes in while the old picture is still
        // going out.
        after->SetActive(true);
        FadeUtility::Fade(after, 0.0f, 1.0f, 1.5f, nullptr);
    }
    if (levelSound) levelSound->PlayWinSound();
    // Called as the fades begin, not after them.
    if (GameController* gc = Controller()) gc->DOWin();
}

void Level::Win(Callback<> callback) {
    FinishAfter(0.5f, std::move(callback));
}

void Level::Lose(Callback<> callback) {
    FinishAfter(0.5f, std::move(callback));
}

// The board is blocked at once, not after the delay, so no move can be made while the callback is
// pending.
void Level::FinishAfter(float seconds, Callback<> callback) {
    HideHint();
    isBlocked = true;
    Ref<Level> self(this);
    TaskUtil::Delay(seconds, [self, callback = std::move(callback)] {
        if (self && callback) callback();
    });
}

void Level::CheckShowUnlockPopup() {
    UIController* ui = UIController::Instance.Get();
    if (!ui) return;
    // Both screens are closed first, and then just one is opened: the tap-to-play screen when
    // there is no controller or no offer for this level, otherwise the game screen.
    if (GamePlay* screen = ui->gamePlay.Get()) screen->OnClose();
    if (TapToPlayPopup* overlay = ui->tapToPlayPopup.Get()) overlay->OnClose();
    GameController* gc = Controller();
    const int id = CurrentLevelID();
    if (!gc || !gc->ShowUnlockItemPopup(id)) {
        if (TapToPlayPopup* overlay = ui->tapToPlayPopup.Get()) overlay->OnOpen();
        return;
    }
    if (GamePlay* screen = ui->gamePlay.Get()) screen->OnOpen();
    // The controller opens the item-unlock popup 0.25 s later on the levels of the offer.
    gc->CheckShowUnlockItemPopup(id);
}

void Level::ShowHint() {
    if (hints.empty()) {
        Log::Error("THIS LEVEL IS NOT HAVE ANY HINT STEPS");
        return;
    }
    // Every step is done: nothing is left to show.
    if (CurrentHintStep < 0 || CurrentHintStep >= int(hints.size())) return;
    isShowingHint = true;
    // A hint that is already up is not started a second time.
    if (hintShowed) return;
    hintShowed = true;
    if (Hint* step = hints[size_t(CurrentHintStep)].Get()) step->ShowHint();
}

// `CurrentHintStep` is kept, so a later ShowHint resumes at the step the player had reached.
void Level::HideHint() {
    hintShowed = false;
    isShowingHint = false;
    for (const auto& step : hints)
        if (step) step->HideHint();
}

// With the hint hidden, the step is only counted, so a later ShowHint starts at the right one.
// With it showing and three steps, a call at step 0 hides that step, sets `CurrentHintStep` to 1
// and shows step 1 after 0.25 s. A call at step 2 sets it to 3, which is past the end, and hides
// the hint for good.
void Level::NextHintStep() {
    if (!isShowingHint) ++CurrentHintStep;
    if (!hintShowed) return;
    const int i = CurrentHintStep;
    CurrentHintStep = i + 1;
    if (i + 1 >= int(hints.size())) {
        HideHint();
        return;
    }
    if (i >= 0 && hints[size_t(i)]) hints[size_t(i)]->HideHint();
    Ref<Level> self(this);
    TaskUtil::Delay(0.25f, [self] {
        // A hint hidden in the meantime stays hidden.
        Level* level = self.Get();
        if (!level || !level->isShowingHint) return;
        // Read when the delay ends, so after two quick advances the latest step is shown.
        const int step = level->CurrentHintStep;
        if (step >= 0 && step < int(level->hints.size()) && level->hints[size_t(step)])
            level->hints[size_t(step)]->ShowHint();
    });
}

// Slots call this whenever they are given an item, even while the hint is hidden. Once all steps
// are done, the range check makes it do nothing.
void Level::CheckNextHintStep(ItemInGameSlot* slot) {
    if (CurrentHintStep < 0 || CurrentHintStep >= int(hints.size())) return;
    if (Hint* step = hints[size_t(CurrentHintStep)].Get()) step->CheckNextStep(slot);
}

void Level::CheckTrueStep(ItemInGameSlot* slot) {
    if (CurrentHintStep < 0 || CurrentHintStep >= int(hints.size())) return;
    if (Hint* step = hints[size_t(CurrentHintStep)].Get()) step->CheckTrueStep(slot);
}

// Only marks the need for a reload and hides the hint; the step index is not turned back.
void Level::ResetHint() {
    reloadLevelToShowHint = true;
    Log::Info("reloadLevelToShowHint");
    if (isShowingHint) HideHint();
}

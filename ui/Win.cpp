/*
 * Runs the screen that follows a won level, from reward to exit. OnOpen records the level in
 * currentLV, shows or pays the reward, fades in and sets ready after kReadyDelay. The exit buttons
 * pass BeginLeave and then do their work under the controller's fade, while OnClickGetIt shows a
 * video, flies the coins and goes on through CheckOpenRoom. currentLV keeps the level just won
 * while the controller's currentLevelID may have moved on; the next-level and replay exits compare
 * the two to pick their step.
 */
#include "ui/Win.h"

#include <string>

#include "core/LocalStorage.h"
#include "core/SoundController.h"
#include "game/GameController.h"
#include "game/Level.h"
#include "meta/RoomPopup.h"
#include "meta/ShopUnlockItem.h"
#include "platform/content/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIFades.h"
#include "services/Bridge.h"
#include "services/CrossAdsEvent.h"
#include "ui/CoinContainer.h"
#include "ui/GamePlay.h"
#include "ui/LateBound.h"
#include "ui/SelectLevel.h"
#include "ui/StarRow.h"
#include "ui/TaskUtil.h"
#include "ui/UIController.h"

void Win::Describe(TypeBuilder<Win>& t) {
    DescribeBase(t);
    t.Field("canvasGroup", &Win::canvasGroup)
        .Field("btnX4Reward", &Win::btnX4Reward)
        .Field("crossAds", &Win::crossAds)
        .Field("effectWin", &Win::effectWin)
        .Field("unlockRandomItem", &Win::unlockRandomItem)
        .Field("getItButton", &Win::getItButton)
        .Field("listButton", &Win::listButton)
        .Field("rowBelowOffer", &Win::rowBelowOffer)
        .Field("riseWithoutOffer", &Win::riseWithoutOffer)
        .Field("lastLevelNote", &Win::lastLevelNote)
        .Field("runCompleteNote", &Win::runCompleteNote)
        .Field("starRow", &Win::starRow)
        .Field("currentLV", &Win::currentLV)
        .Field("ready", &Win::ready);
    t.Method("OnOpen", &Win::OnOpen)
        .Method("OnClose", &Win::OnClose)
        .Method("NextLevel", &Win::NextLevel)
        .Method("OnClickNextLevel", &Win::OnClickNextLevel)
        .Method("OnClickReplay", &Win::OnClickReplay)
        .Method("OnClickBackToSelectLevel", &Win::OnClickBackToSelectLevel)
        .Method("OnClickGetIt", &Win::OnClickGetIt);
}
SLOTFIT_COMPONENT(Win);

namespace {

UIController* UI() {
    return UIController::Instance.Get();
}

void OpenSelectLevel() {
    if (UIController* ui = UI())
        if (SelectLevel* select = ui->selectLevel.Get()) select->OnOpen();
}

void OpenGamePlay() {
    if (UIController* ui = UI())
        if (GamePlay* screen = ui->gamePlay.Get()) screen->OnOpen();
}

}  // namespace

void Win::OnOpen() {
    sceneObject()->SetActive(true);
    // ready keeps the exit buttons shut until the delay below ends; clearing leaving_ undoes the
    // mark left by the previous exit.
    ready = false;
    leaving_ = false;
    if (ShopUnlockItem* offer = unlockRandomItem.Get()) offer->TryGetRandomItem();
    GameController* gc = GameController::Instance;
    currentLV = gc ? gc->currentLevelID : LocalStorage::CurrentLevelID();
    if (!canvasGroup && container) canvasGroup = Ref<CanvasGroup>(container->GetComponent<CanvasGroup>());
    if (CanvasGroup* group = canvasGroup.Get()) group->SetAlpha(0.0f);

    for (const Ref<SceneObject>& button : listButton)
        if (SceneObject* b = button.Get()) {
            Tweens::Kill(b->transform);  // a pop still running from the last win
            b->transform.localScale = glm::vec3(0.0f);
        }

    UIController* ui = UI();
    if (ui)
        if (CoinContainer* coins = ui->coinContainer.Get()) coins->Show();

    // Hidden unless a branch below finds a first win, because the button keeps the state the last
    // opening gave it.
    if (btnX4Reward) btnX4Reward->SetActive(false);
    // With a stored win the coins are already in the balance, so that branch refreshes the text;
    // the other one has to pay through OnCoinChanged.
    const GameController::StoredWinRecord* won = gc ? gc->StoredWin(currentLV) : nullptr;
    if (StarRow* row = starRow.Get()) row->Show(won ? won->stars : 0);
    if (won) {
        // The coins were stored with the win; the counter moves now, as the screen pays.
        if (won->firstWin) {
            if (btnX4Reward) btnX4Reward->SetActive(true);
            if (ui)
                if (CoinContainer* coins = ui->coinContainer.Get())
                    coins->UpdateCoinText(LocalStorage::Coin());
        }
    } else if (gc && gc->StateOf(currentLV) != LevelState::Pass) {
        // Opened without a stored win: the level turns Pass below, so only its first opening pays.
        if (btnX4Reward) btnX4Reward->SetActive(true);
        if (ui) ui->OnCoinChanged(kFirstWinCoins, true);
    }

    LayOutRow(btnX4Reward && btnX4Reward->ActiveSelf());
    // After the last level made: more are on the way, unless it ends the run.
    const bool lastMade = gc && currentLV == gc->LastExistingLevel();
    // If 40 levels exist and TotalLevel is 60, winning 40 shows lastLevelNote; with 60 made,
    // winning 60 shows runCompleteNote. The two never show together.
    const bool runEnds = lastMade && currentLV == LocalStorage::TotalLevel;
    if (lastLevelNote) lastLevelNote->SetActive(lastMade && !runEnds);
    if (runCompleteNote) runCompleteNote->SetActive(runEnds);
    BaseUI::OnOpen();
    if (currentLV == LocalStorage::TotalLevel) LocalStorage::SetIsPassedAllLevel(true);

    Ref<Win> self(this);
    if (CanvasGroup* group = canvasGroup.Get()) {
        UIFades::Fade(*group, 1.0f, kFadeInDuration).SetEase(Ease::OutExpo).OnComplete([self] {
            if (!self) return;
            for (size_t i = 0; i < self->listButton.size(); ++i)
                if (SceneObject* b = self->listButton[i].Get())
                    Tweens::Scale(b->transform, 1.0f, kButtonPopDuration)
                        .SetEase(Ease::OutExpo)
                        .SetDelay(float(i) * kButtonPopDuration);
        });
    }

    if (SoundController* sound = SoundController::Instance.Get()) sound->PlayWinPopup();

    // The rate check asks first, so its popup is requested ahead of the room invitation.
    TaskUtil::Delay(kReadyDelay, [self] {
        if (UIController* c = UI()) c->CheckRatePopup();
        if (self) self->CheckOpenRoom(false);
    });
    PlayEffects(true);
    if (CrossAdsEvent* cross = crossAds.Get()) cross->ShowCrossAds();
    // Made after the delay above with the same length, so it runs after it in the same frame.
    TaskUtil::Delay(kReadyDelay, [self] {
        if (self) self->ready = true;
    });

    // Kept after the reward checks, which ask the controller about the level just won. The delayed
    // rate check runs later and sees the number the controller moved to, 6 after a win of level 5.
    if (gc) gc->NextLevelData();
}

// Home positions are taken once and reused, so the rise does not build up over repeated openings:
// from a home of -300 and a rise of 80 a row sits at -220 without the offer and at -300 with it. A
// null entry stores 0 to keep the indexes aligned.
void Win::LayOutRow(bool offerShown) {
    if (rowHomeY_.size() != rowBelowOffer.size()) {
        rowHomeY_.clear();
        for (const Ref<RectTransform>& r : rowBelowOffer)
            rowHomeY_.push_back(r ? r->anchoredPosition.y : 0.0f);
    }
    for (size_t i = 0; i < rowBelowOffer.size(); ++i)
        if (RectTransform* r = rowBelowOffer[i].Get())
            r->anchoredPosition.y = rowHomeY_[i] + (offerShown ? 0.0f : riseWithoutOffer);
}

// nextLevel matters only when the rooms are all unlocked: then there is nothing to invite to and
// the flow goes straight on. Otherwise an invitation comes from enough earned coins or from a
// level mark.
void Win::CheckOpenRoom(bool nextLevel) {
    Log::Info("LastLevel = " + std::to_string(LocalStorage::LastLevel()));
    UIController* ui = UI();
    RoomPopup* rooms = ui ? ui->roomPopup.Get() : nullptr;
    if (rooms && rooms->IsUnlockAll()) {
        if (nextLevel) NextLevel();
        return;
    }
    // No rooms to invite to yet: nothing opens and nothing is spent.
    if (!rooms || !rooms->roomsBuilt) return;
    const int lastLevel = LocalStorage::LastLevel();
    const int coinsToInvite = LocalStorage::FirstOpenRoom() ? kRoomCoins : kFirstRoomCoins;
    // The coin rule comes first and resets the running total. It also marks the level 5 invitation
    // as given, so reaching the threshold early uses that one up. The later level marks leave the
    // total alone.
    if (LocalStorage::TotalCoinEarned() >= coinsToInvite ||
        (lastLevel == 6 && !LocalStorage::OpenRoomAtLV5())) {
        LocalStorage::SetOpenRoomAtLV5(true);
        LocalStorage::SetTotalCoinEarned(0);
    } else if (lastLevel == 31 && !LocalStorage::OpenRoomAtLV30()) {
        LocalStorage::SetOpenRoomAtLV30(true);
        if (rooms) rooms->RoomOpenID = 2;
    } else if (lastLevel == 61 && !LocalStorage::OpenRoomAtLV60()) {
        LocalStorage::SetOpenRoomAtLV60(true);
        if (rooms) rooms->RoomOpenID = 3;
    } else {
        return;
    }
    // ui is not null here, since rooms was reached through it and tested above.
    Ref<Win> self(this);
    // After whatever shows now (the rate prompt asked for in the same step, a video).
    ui->RequestPopup("RoomPopup", [self] {
        if (self)
            self->UnderFade([self] {
                if (UIController* c = UI())
                    if (RoomPopup* r = c->roomPopup.Get()) r->OnOpen();
                if (self) self->ready = true;
            });
    });
    // Set with the request, not on opening; from now on kRoomCoins is the threshold instead of
    // kFirstRoomCoins.
    LocalStorage::SetFirstOpenRoom(true);
}

// Tests leaving_ without asking for ready, unlike BeginLeave; CheckOpenRoom(true) comes here once
// the video's coins have landed.
void Win::NextLevel() {
    if (leaving_) return;
    leaving_ = true;
    LeaveForNextLevel([] {
        if (GameController* gc = GameController::Instance) gc->CheckShowUnlockItemPopup(gc->currentLevelID);
        OpenGamePlay();
    });
}

void Win::OnClickNextLevel() {
    if (!BeginLeave()) return;
    LeaveForNextLevel([] {
        // The new level decides, once it exists, between the tap-to-play overlay and the item offer.
        TaskUtil::Delay(kUnlockCheckDelay, [] {
            if (GameController* g = GameController::Instance)
                if (Level* level = g->currentLevel.Get()) level->CheckShowUnlockPopup();
        });
    });
}

// Closes first, then decides: after winning 12 with the controller at an existing 13, the level
// loads and afterLoad runs. If the controller still stands at 12, or 13 does not exist, the level
// is destroyed, the list opens and afterLoad is skipped.
void Win::LeaveForNextLevel(Callback<> afterLoad) {
    Ref<Win> self(this);
    UnderFade([self, afterLoad] {
        if (!self) return;
        self->OnClose();
        GameController* gc = GameController::Instance;
        if (!gc) return;
        // After the last level, or when the next one is not made yet, the run goes on in the list.
        const bool noNext = self->currentLV == LocalStorage::TotalLevel ||
                            gc->currentLevelID == self->currentLV || !gc->LevelExists(gc->currentLevelID);
        if (noNext) {
            gc->DestroyLevel();
            OpenSelectLevel();
            return;
        }
        gc->NextLevel();
        afterLoad();
    });
}

// With level 7 won and the controller already at 8, the id steps back to 7 before the reload.
void Win::OnClickReplay() {
    if (!BeginLeave()) return;
    Ref<Win> self(this);
    UnderFade([self] {
        if (!self) return;
        if (GameController* gc = GameController::Instance) {
            // Back to the level just won; after the last level the controller still points at it.
            // The controller stays at the level just won after the last one there is.
            if (self->currentLV < LocalStorage::TotalLevel && gc->currentLevelID != self->currentLV)
                gc->currentLevelID -= 1;
            gc->ReloadLevel();
        }
        OpenGamePlay();
        self->OnClose();
    });
}

void Win::OnClickBackToSelectLevel() {
    if (!BeginLeave()) return;
    Ref<Win> self(this);
    UnderFade([self] {
        if (!self) return;
        self->OnClose();
        if (GameController* gc = GameController::Instance) gc->DestroyLevel();
        OpenSelectLevel();
    });
}

// Video, coin flight and CheckOpenRoom(true) follow one another through callbacks. Screen and
// controller are tested again in the ad's callback, since either may be gone by then.
void Win::OnClickGetIt() {
    UIController* ui = UI();
    if (!ui || ui->IsFlyingCoin) return;
    Bridge* bridge = Bridge::Instance();
    if (!bridge) return;
    Ref<Win> self(this);
    bridge->ShowRewardedAd([self] {
        UIController* c = UI();
        if (!self || !c) return;
        const glm::vec3 from =
            self->getItButton ? self->getItButton->transform.Position() : self->transform().Position();
        c->StartFlyViewCoin(from, kVideoCoins, [self] {
            if (self) self->CheckOpenRoom(true);
        });
    });
}

void Win::OnClose() {
    // A close asked for before ready does nothing; BeginLeave has the same condition, so its exits
    // do get closed.
    if (!ready) return;
    PlayEffects(false);
    if (CrossAdsEvent* cross = crossAds.Get()) cross->HideCrossAds();
    if (CanvasGroup* group = canvasGroup.Get()) group->SetAlpha(0.0f);
    BaseUI::OnClose();
    sceneObject()->SetActive(false);
}

// The first tap sets the mark and a second one gets false, so a double tap starts one fade; OnOpen
// clears the mark.
bool Win::BeginLeave() {
    if (!ready || leaving_) return false;
    leaving_ = true;
    return true;
}

void Win::UnderFade(Callback<> underCover) {
    if (UIController* ui = UI())
        ui->StartFadeScreen(std::move(underCover));
    else
        underCover();
}

void Win::PlayEffects(bool play) {
    for (const Ref<ParticleSystem>& effect : effectWin) {
        ParticleSystem* root = effect.Get();
        if (!root) continue;
        for (ParticleSystem* ps : root->sceneObject()->GetComponentsInChildren<ParticleSystem>(true)) {
            if (play)
                ps->Play();
            else
                ps->Stop();
        }
    }
}

/*
 * Runs the screen shown during a level: it sets up the buttons and caption, builds the bar of item
 * buttons, and answers the clicks. Hint, skip and power-up share one pattern: spend one from the
 * stored stock if there is any, otherwise show a rewarded ad and act when it completes. The
 * controllers are looked up at each use, and callbacks that need this screen hold a Ref to it,
 * because they may run after it has gone. The item bar is built from the current level, so that
 * level must be loaded before SetUpItemInGameUI is called.
 */
#include "ui/GamePlay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/LocalStorage.h"
#include "core/SoundController.h"
#include "game/GameController.h"
#include "game/HandUI.h"
#include "game/ItemInGame.h"
#include "game/ItemInGameSlot.h"
#include "game/Level.h"
#include "meta/ShopPopup.h"
#include "meta/ShopUnlockItem.h"
#include "platform/content/Template.h"
#include "platform/content/TypeRegistry.h"
#include "platform/log/Check.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/Bridge.h"
#include "ui/CoinContainer.h"
#include "ui/FadeUtility.h"
#include "ui/ItemInGameUI.h"
#include "ui/SelectLevel.h"
#include "ui/TaskUtil.h"
#include "ui/UIController.h"

namespace {

GameController* Controller() {
    return GameController::Instance;
}

int CurrentLevelID() {
    GameController* gc = Controller();
    return gc ? gc->currentLevelID : 1;
}

Level* CurrentLevel() {
    GameController* gc = Controller();
    return gc ? gc->currentLevel.Get() : nullptr;
}

void PlayHintSound() {
    if (SoundController* s = SoundController::Instance.Get()) s->PlayAudioClip(s->hintButton);
}

void ShowRewardedAd(Callback<> onCompleted) {
    // Without a Bridge the callback is dropped, so the action that depends on the ad does not
    // happen.
    if (Bridge* bridge = Bridge::Instance()) bridge->ShowRewardedAd(std::move(onCompleted));
}

void SetActive(const Ref<SceneObject>& o, bool active) {
    if (o) o->SetActive(active);
}

}  // namespace

void GamePlay::Describe(TypeBuilder<GamePlay>& t) {
    DescribeBase(t);
    t.Field("textLevel", &GamePlay::textLevel)
        .Field("textLevelCaption", &GamePlay::textLevelCaption)
        .Field("unlockRandomItem", &GamePlay::unlockRandomItem)
        .Field("btnBack", &GamePlay::btnBack)
        .Field("btnCoin", &GamePlay::btnCoin)
        .Field("btnHint", &GamePlay::btnHint)
        .Field("btnSkip", &GamePlay::btnSkip)
        .Field("bottomBtns", &GamePlay::bottomBtns)
        .Field("hintVideo", &GamePlay::hintVideo)
        .Field("hintNumber", &GamePlay::hintNumber)
        .Field("hintNumberText", &GamePlay::hintNumberText)
        .Field("skipVideo", &GamePlay::skipVideo)
        .Field("skipNumber", &GamePlay::skipNumber)
        .Field("skipNumberText", &GamePlay::skipNumberText)
        .Field("addCoinPopup", &GamePlay::addCoinPopup)
        .Field("addCoinContainer", &GamePlay::addCoinContainer)
        .Field("coinCounterSpot", &GamePlay::coinCounterSpot)
        .Field("itemContainer", &GamePlay::itemContainer)
        .Field("itemInGameUIPrefab", &GamePlay::itemInGameUIPrefab)
        .Field("tutorialHand", &GamePlay::tutorialHand);
    t.Method("OnOpen", &GamePlay::OnOpen)
        .Method("OnClose", &GamePlay::OnClose)
        .Method("OnClickBack", &GamePlay::OnClickBack)
        .Method("OnClickReplay", &GamePlay::OnClickReplay)
        .Method("OnClickHint", &GamePlay::OnClickHint)
        .Method("OnClickSkip", &GamePlay::OnClickSkip)
        .Method("OnClickCoin", &GamePlay::OnClickCoin)
        .Method("OnClickPowerUp", &GamePlay::OnClickPowerUp)
        .Method("OnClickShopBtn", &GamePlay::OnClickShopBtn);
}
SLOTFIT_COMPONENT(GamePlay);

// Also called by OnClickReplay, so it sets each button's state afresh instead of relying on what
// the last opening left.
void GamePlay::OnOpen() {
    SetActive(bottomBtns, true);
    BaseUI::OnOpen();
    UpdateUIButtonHint();
    UpdateUIButtonSkip();
    if (ShopUnlockItem* offer = unlockRandomItem.Get()) offer->TryGetRandomItem();
    // The counter is shared through UIController and may still be showing from another screen;
    // Hide also puts it back in its own place.
    if (UIController* ui = UIController::Instance.Get())
        if (CoinContainer* coins = ui->coinContainer.Get()) coins->Hide();
    if (tutorialHand) tutorialHand->sceneObject()->SetActive(false);
    const int level = CurrentLevelID();
    SetActive(btnHint, level > 1);
    SetActive(btnBack, true);
    SetActive(btnSkip, true);
    const GameController* gc = Controller();
    // Levels count from 1 and captions from 0, so level 3 uses levelCaptions[2]. When the caption
    // is absent or empty the error is logged and the text keeps what it showed before.
    const int i = level - 1;
    if (gc && i >= 0 && i < int(gc->levelCaptions.size()) && !gc->levelCaptions[size_t(i)].empty()) {
        if (textLevelCaption) textLevelCaption->SetText(gc->levelCaptions[size_t(i)]);
    } else {
        Log::Error("MyDebug: Level " + std::to_string(level) + " Missing LevelCaption ");
    }
    if (textLevel) textLevel->sceneObject()->SetActive(true);
}

void GamePlay::OnClose() {
    if (tutorialHand) tutorialHand->sceneObject()->SetActive(false);
    BaseUI::OnClose();
}

// Rebuilds the bar from nothing. The old buttons are cleared before the level is checked, so a
// level without items leaves an empty bar rather than the previous level's buttons.
void GamePlay::SetUpItemInGameUI() {
    SceneObject* bar = itemContainer.Get();
    if (bar) {
        // Gone from sight and from hit tests now; destroyed at the end of the frame.
        for (const auto& child : bar->Children()) {
            child->SetActive(false);
            Destroy(child.get());
        }
    }
    Level* level = CurrentLevel();
    if (!level || level->itemsShowInUI.empty()) {
        Log::Error("ERROR HERE: LV" + std::to_string(CurrentLevelID()));
        return;
    }
    for (const auto& item : level->itemsShowInUI)
        if (item) AddItemButton(item.Get());
    if (ItemInGameSlot* special = level->specialSlot.Get()) {
        if (ItemInGame* target = special->targetItem.Get()) {
            // Marked before AddItemButton, so the flag is already set when the button and the item
            // are linked.
            target->isSpecialItem = true;
            AddItemButton(target);
        }
    }
    LayOutItemBar();
}

// Creates one button and links the two both ways: the button is given its item, then the item its
// button. The caller must filter out null items, as this method uses the pointer unchecked.
void GamePlay::AddItemButton(ItemInGame* item) {
    SceneObject* bar = itemContainer.Get();
    SLOTFIT_CHECK(bar && itemInGameUIPrefab);
    SceneObject* o = Instantiate(itemInGameUIPrefab, bar);
    ItemInGameUI* button = o ? o->GetComponent<ItemInGameUI>() : nullptr;
    SLOTFIT_CHECK(button);
    button->SetUp(item);
    item->SetUpItem(button);
}

void GamePlay::LayOutItemBar() {
    SceneObject* bar = itemContainer.Get();
    if (!bar) return;
    std::vector<RectTransform*> buttons;
    // Buttons cleared by SetUpItemInGameUI remain among the children until the end of the frame;
    // counting them would leave gaps and shrink the new ones.
    for (const auto& child : bar->Children())
        if (!child->DestroyRequested())
            if (auto* rt = child->GetComponent<RectTransform>()) buttons.push_back(rt);
    RectTransform* barRect = bar->GetComponent<RectTransform>();
    // The height is recorded once, while barHeight_ is negative and before two rows can enlarge
    // the bar. Reading it again later could take an enlarged height for the normal one.
    if (barRect && barHeight_ < 0.0f) barHeight_ = barRect->sizeDelta.y;
    if (buttons.empty()) return;
    const float width = barRect ? barRect->Rect().width : 1080.0f;
    // The first button's size stands for all of them, so the template's buttons need to share one
    // size.
    const glm::vec2 cell = buttons[0]->sizeDelta;
    const int n = int(buttons.size());
    // Up to kOneRow buttons stand in one row at full size. More go in two rows of smaller buttons whose
    // icons fill more of them, so that the icon keeps its readable size and the bar grows only a little.
    const bool twoRows = n > kOneRow;
    // Rounded up, so the first row takes the odd button: in two rows, 7 buttons stand as 4 and 3.
    const int perRow = twoRows ? (n + 1) / 2 : n;
    const float spacing = twoRows ? kTwoRowSpacing : kItemSpacing;
    const float row = perRow * cell.x + (perRow - 1) * spacing;
    // The row only ever shrinks to fit. Six cells of 200 with a spacing of 20 need 1300, so a bar
    // 1080 wide allows a scale of about 0.83. The lower limit of 1 keeps the division away from
    // zero.
    const float scale = std::min(twoRows ? kTwoRowScale : 1.0f, width / std::max(row, 1.0f));
    const float iconGrow = twoRows ? kTwoRowIconGrow : 1.0f;
    const int rows = twoRows ? 2 : 1;
    // sizeDelta is not changed by localScale, so the steps between buttons have to be scaled
    // separately.
    const float stepX = (cell.x + spacing) * scale;
    const float stepY = (cell.y + spacing) * scale;
    if (barRect && barHeight_ >= 0.0f) {
        // One scaled cell, one step for the second row, and padding above and below. The bar never
        // gets lower than its recorded height, and goes back to it when one row is enough.
        const float needed = (rows - 1) * stepY + cell.y * scale + 2.0f * kTwoRowPadding;
        barRect->sizeDelta.y = twoRows ? std::max(barHeight_, needed) : barHeight_;
    }
    for (int i = 0; i < n; ++i) {
        const int r = i / perRow;
        const int inRow = std::min(perRow, n - r * perRow);
        const int col = i % perRow;
        RectTransform* rt = buttons[size_t(i)];
        rt->anchorMin = rt->anchorMax = glm::vec2(0.5f);
        // Each row is centred by its own count. With 7 buttons in two rows, the first stands at
        // -1.5, -0.5, 0.5 and 1.5 steps and the second at -1, 0 and 1; the rows lie half a step
        // above and below the middle.
        rt->anchoredPosition = {(col - (inRow - 1) * 0.5f) * stepX, ((rows - 1) * 0.5f - r) * stepY};
        rt->transform().localScale = glm::vec3(scale, scale, 1.0f);
        if (ItemInGameUI* button = rt->sceneObject()->GetComponent<ItemInGameUI>())
            button->SetIconGrow(iconGrow);
    }
}

// Showing takes no fade time, hiding takes half a second. Only the alpha changes here; the buttons
// stay active.
void GamePlay::ShowItenContainer(bool active) {
    if (active)
        FadeUtility::Fade(itemContainer.Get(), 0.0f, 1.0f, 0.0f, nullptr);
    else
        FadeUtility::Fade(itemContainer.Get(), 1.0f, 0.0f, 0.5f, nullptr);
}

// Shows either the number in stock or the video mark, never both, matching what OnClickHint will
// do. The number is not rewritten at zero because its object is hidden then.
void GamePlay::UpdateUIButtonHint() {
    const int count = LocalStorage::Hint();
    if (count > 0 && hintNumberText) hintNumberText->SetText(std::to_string(count));
    SetActive(hintNumber, count > 0);
    SetActive(hintVideo, count <= 0);
}

// Follows the same rule as the hint button, for the stock that OnClickSkip spends.
void GamePlay::UpdateUIButtonSkip() {
    const int count = LocalStorage::Skip();
    if (count > 0 && skipNumberText) skipNumberText->SetText(std::to_string(count));
    SetActive(skipNumber, count > 0);
    SetActive(skipVideo, count <= 0);
}

void GamePlay::UpdateUIButtonPowerUp() {}

// True once the level is won or lost, so that a late click can't act on a finished level. With no
// level loaded, clicks are let through.
bool GamePlay::BlockClick() const {
    const Level* level = CurrentLevel();
    return level && (level->isWin || level->isLose);
}

void GamePlay::ReloadSpecialPack() {}

void GamePlay::OnClickBack() {
    if (BlockClick()) return;
    UIController* ui = UIController::Instance.Get();
    if (!ui) return;
    Ref<GamePlay> self(this);
    // The screen is closed and the level destroyed before the level list opens. Each object is
    // looked up again inside the callback, since it may have gone in the meantime.
    ui->StartFadeScreen([self] {
        if (self) self->OnClose();
        if (GameController* gc = Controller()) gc->DestroyLevel();
        if (UIController* c = UIController::Instance.Get())
            if (SelectLevel* select = c->selectLevel.Get()) select->OnOpen();
    });
}

void GamePlay::OnClickReplay() {
    if (BlockClick()) return;
    UIController* ui = UIController::Instance.Get();
    if (!ui) return;
    Ref<GamePlay> self(this);
    // The level is loaded first, so OnOpen sets up the screen for the fresh level.
    ui->StartFadeScreen([self] {
        if (GameController* gc = Controller()) gc->LoadLevel(gc->currentLevelID);
        if (self) self->OnOpen();
    });
}

void GamePlay::OnClickHint() {
    if (BlockClick()) return;
    // A hint from stock is taken off before it is used. One earned by an ad leaves the stock
    // alone, and its sound waits until the ad has completed.
    if (LocalStorage::Hint() > 0) {
        PlayHintSound();
        if (UIController* ui = UIController::Instance.Get()) ui->OnHintChanged(-1);
        if (GameController* gc = Controller()) gc->UseHint();
        return;
    }
    ShowRewardedAd([] {
        PlayHintSound();
        if (GameController* gc = Controller()) gc->UseHint();
    });
}

void GamePlay::OnClickSkip() {
    if (BlockClick()) return;
    // On this path one skip is spent, the level is skipped, and then 50 goes to OnCoinChanged.
    if (LocalStorage::Skip() > 0) {
        UIController* ui = UIController::Instance.Get();
        if (ui) ui->OnSkipChanged(-1);
        if (GameController* gc = Controller()) gc->SkipLevel();
        if (ui) ui->OnCoinChanged(50, true);
        return;
    }
    ShowRewardedAd([] {
        if (GameController* gc = Controller()) gc->SkipLevel();
    });
}

void GamePlay::OnClickPowerUp() {
    if (BlockClick()) return;
    // Same order as for hints: the stock goes down by one, then the power-up is used.
    if (LocalStorage::PowerUp() > 0) {
        if (UIController* ui = UIController::Instance.Get()) ui->OnPowerUpChanged(-1);
        if (GameController* gc = Controller()) gc->UsePowerUp();
        return;
    }
    ShowRewardedAd([] {
        if (GameController* gc = Controller()) gc->UsePowerUp();
    });
}

void GamePlay::OnClickCoin() {
    if (BlockClick()) return;
    Ref<GamePlay> self(this);
    // Free coins have no stock to draw on, so this button goes to the ad each time and the popup
    // opens only after it completes.
    ShowRewardedAd([self] {
        if (self) self->PlayFreeCoins();
    });
}

void GamePlay::OnClickShopBtn() {
    if (UIController* ui = UIController::Instance.Get())
        if (ShopPopup* shop = ui->shopPopup.Get()) shop->OnOpen();
}

// Plays the steps one after another, each started by the end of the one before: the popup's
// content grows for 0.5 s, a fly-in for 50 coins runs, and 0.25 s later the counter and popup are
// hidden.
void GamePlay::PlayFreeCoins() {
    SceneObject* content = addCoinContainer.Get();
    if (!content) return;
    // Set to zero before the popup is activated, so the content isn't seen at full size before it
    // grows.
    content->transform.localScale = glm::vec3(0.0f);
    SetActive(addCoinPopup, true);
    if (UIController* ui = UIController::Instance.Get())
        if (CoinContainer* coins = ui->coinContainer.Get()) coins->ShowAt(coinCounterSpot.Get());
    Ref<GamePlay> self(this);
    Tweens::Scale(content->transform, 1.0f, 0.5f).OnComplete([self] {
        UIController* ui = UIController::Instance.Get();
        if (!self || !self->addCoinContainer || !ui) return;
        ui->StartFlyViewCoin(self->addCoinContainer->transform.Position(), 50, [self] {
            TaskUtil::Delay(0.25f, [self] {
                // Done even if this screen has gone, because the counter is shared and would
                // otherwise stay at the borrowed spot.
                if (UIController* c = UIController::Instance.Get())
                    if (CoinContainer* coins = c->coinContainer.Get()) coins->Hide();
                if (self) SetActive(self->addCoinPopup, false);
            });
        });
    });
}

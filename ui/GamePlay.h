// The screen shown while a level is played: the item bar, the level label and caption, and the back,
// replay, hint, skip, free-coins, power-up and shop buttons. The hint and skip buttons show the stock,
// or a video mark when it is empty (they then play a rewarded video instead).
#pragma once

#include <memory>

#include "ui/BaseUI.h"

template <typename T>
class TypeBuilder;
class Text;
class Template;
class SceneObject;
class HandUI;
class RectTransform;
class ItemInGame;
class ShopUnlockItem;

class GamePlay : public BaseUI {
  public:
    Ref<Text> textLevel;
    Ref<Text> textLevelCaption;
    Ref<ShopUnlockItem> unlockRandomItem;  // the offer of a random shop item
    Ref<SceneObject> btnBack;
    Ref<SceneObject> btnCoin;
    Ref<SceneObject> btnHint;
    Ref<SceneObject> btnSkip;
    Ref<SceneObject> bottomBtns;
    Ref<SceneObject> hintVideo;
    Ref<SceneObject> hintNumber;
    Ref<Text> hintNumberText;
    Ref<SceneObject> skipVideo;
    Ref<SceneObject> skipNumber;
    Ref<Text> skipNumberText;
    Ref<SceneObject> addCoinPopup;
    Ref<SceneObject> addCoinContainer;
    // Where the coin counter stands during the free coins, clear of the top buttons.
    Ref<RectTransform> coinCounterSpot;
    Ref<SceneObject> itemContainer;
    std::shared_ptr<Template> itemInGameUIPrefab;
    Ref<HandUI> tutorialHand;

    static void Describe(TypeBuilder<GamePlay>& t);

    void OnOpen() override;
    void OnClose() override;

    void SetUpItemInGameUI();
    // At once when shown, over 0.5 s when hidden.
    void ShowItenContainer(bool active);
    void UpdateUIButtonHint();
    void UpdateUIButtonSkip();
    void UpdateUIButtonPowerUp();
    // True while the current level is won or lost.
    bool BlockClick() const;
    // Called after a skip; the screen keeps no special pack, so there is nothing to refresh.
    void ReloadSpecialPack();

    void OnClickBack();
    void OnClickReplay();
    void OnClickHint();
    void OnClickSkip();
    void OnClickCoin();
    void OnClickPowerUp();
    void OnClickShopBtn();

    // Space between bar buttons, in canvas units.
    static constexpr float kItemSpacing = 24.0f;
    // The most buttons of one row; a bar of more (up to nine: seven slots, two decoys and the special
    // item) lays them out in two rows of buttons at kTwoRowScale, their icons grown by kTwoRowIconGrow:
    // a 136-unit icon then stays 120 canvas units (1.2 world units) wide on a 144-unit button.
    static constexpr int kOneRow = 5;
    static constexpr float kTwoRowScale = 0.8f;
    static constexpr float kTwoRowIconGrow = 1.1f;
    static constexpr float kTwoRowSpacing = 12.0f;
    // Bar background around two rows.
    static constexpr float kTwoRowPadding = 8.0f;

  private:
    void AddItemButton(ItemInGame* item);
    void LayOutItemBar();
    void PlayFreeCoins();

    float barHeight_ = -1.0f;  // the bar's own height, for one row
};

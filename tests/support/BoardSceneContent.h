// The game's scene for the board's tests and benchmarks, as content: a world camera, the sound
// controller, the game controller with its level parent, and a canvas with the screen controller, the
// gameplay screen (item bar, buttons, hint hand), the tap-to-play overlay and stand-ins for the screens
// and widgets of other features. The stand-ins are registered by whoever builds the scene
// (SLOTFIT_COMPONENT(WinProbe); SLOTFIT_COMPONENT(SelectLevelProbe); SLOTFIT_COMPONENT(ShopProbe);
// SLOTFIT_COMPONENT(WidgetProbe);).
#pragma once

#include "meta/ShopPopup.h"
#include "platform/content/TypeRegistry.h"
#include "platform/time/Time.h"
#include "ui/SelectLevel.h"
#include "ui/Win.h"

// A screen of another feature: remembers when it was opened, and only shows its container.
class ScreenProbe {
  public:
    // A plain second base beside the screen's own class, so one pointer type serves both probe
    // screens; BoardScene::SetUp gets it by casting across from the pointers the UIController
    // holds. The virtual destructor keeps destruction through this base well defined.
    virtual ~ScreenProbe() = default;
    int opens = 0;
    // Game time of the latest opening, overwritten by each new one. The -1 marks a screen that has
    // not been opened, since 0 could be a real time.
    double openedAt = -1.0;

  protected:
    // Each probe calls this first in its OnOpen, so the opening is on record before the container
    // is shown. Openings at 2.0 and 5.0 seconds leave `opens` at 2 and `openedAt` at 5.0.
    void Opened() {
        ++opens;
        openedAt = Time::time;
    }
};

// Derives from Win so that it fits the UIController's `win` field, which the scene text points at
// this type by name. Its overrides name BaseUI outright, which passes over whatever Win itself
// does on opening and closing; calling Win::OnOpen here would bring the real screen's behaviour
// into the board tests.
class WinProbe : public Win, public ScreenProbe {
  public:
    void OnOpen() override {
        Opened();
        BaseUI::OnOpen();
    }
    // Closing leaves no record: `opens` counts openings only and never goes down.
    void OnClose() override { BaseUI::OnClose(); }
    // Adds no field of its own, so the `container` that the scene text sets has to come from
    // DescribeBase.
    static void Describe(TypeBuilder<WinProbe>& t) { DescribeBase(t); }
};

// The same arrangement for the level selection screen, with one more override because this screen
// also has a Start to silence.
class SelectLevelProbe : public SelectLevel, public ScreenProbe {
  public:
    // Left empty so that SelectLevel's own Start does not run; the scene gives this object a
    // container and nothing else to work with.
    void Start() override {}
    void OnOpen() override {
        Opened();
        BaseUI::OnOpen();
    }
    void OnClose() override { BaseUI::OnClose(); }
    static void Describe(TypeBuilder<SelectLevelProbe>& t) { DescribeBase(t); }
};

// The shop: counts its openings.
class ShopProbe : public ShopPopup {
  public:
    // Separate from ScreenProbe's counter, as this class does not derive from it; there is no
    // opening time to read here.
    int opens = 0;
    // Does not call the base, so an opening changes the counter and nothing else in the popup.
    void OnOpen() override { ++opens; }
    // Registers no fields, which is enough because the scene text sets none on the shop.
    static void Describe(TypeBuilder<ShopProbe>&) {}
};

// A widget of another feature reached by its operations' names: counts each call.
class WidgetProbe : public Component {
  public:
    // One running total per operation, not a state: two Show calls and one Hide leave `shows` at 2
    // and `hides` at 1. A test that wants the effect of one action compares the totals before and
    // after it.
    int shows = 0, hides = 0, opens = 0, randomItems = 0, crossShows = 0, crossHides = 0, coinTexts = 0;
    // Also registered as a field below, so it can be set from template text as well as from a
    // test.
    bool IsUnlockAll = false;  // what the rooms answer
    void Show() { ++shows; }
    void Hide() { ++hides; }
    void OnOpen() { ++opens; }
    void TryGetRandomItem() { ++randomItems; }
    void ShowCrossAds() { ++crossShows; }
    void HideCrossAds() { ++crossHides; }
    // The amount is dropped; a test can tell that the text was updated, but not to what value.
    void UpdateCoinText(int) { ++coinTexts; }
    // Callers reach these operations through the strings given here, not through the C++ names.
    // Renaming a member therefore leaves callers working as long as its string stays, while
    // changing a string cuts them off. A new operation needs its counter, its method and an entry
    // in this list.
    static void Describe(TypeBuilder<WidgetProbe>& t) {
        t.Field("IsUnlockAll", &WidgetProbe::IsUnlockAll);
        t.Method("Show", &WidgetProbe::Show)
            .Method("Hide", &WidgetProbe::Hide)
            .Method("OnOpen", &WidgetProbe::OnOpen)
            .Method("TryGetRandomItem", &WidgetProbe::TryGetRandomItem)
            .Method("ShowCrossAds", &WidgetProbe::ShowCrossAds)
            .Method("HideCrossAds", &WidgetProbe::HideCrossAds)
            .Method("UpdateCoinText", &WidgetProbe::UpdateCoinText);
    }
};

// References read "@path#Type": the path runs from a root object down through its children, and
// the part after # picks a component there. Without # the object itself is meant. Renaming or
// moving an object means changing each reference to it, as well as the paths tests pass to Find;
// BoardScene::SetUp requires the scene to instantiate with zero errors. Win and SelectLevel keep
// their own objects active and only their Container inactive, so a probe can show its container on
// opening. The text must not contain a closing parenthesis followed directly by a double quote,
// which would end the raw string.
inline const char* kBoardSceneJson = R"({ "roots": [
  { "name": "Main Camera", "transform": { "position": [0, 0, -10] },
    "components": [ { "type": "Camera", "fields": { "orthographicSize": 9.6 } } ] },
  { "name": "Sound",
    "components": [ { "type": "AudioSource", "fields": { "playOnAwake": false } },
                    { "type": "SoundController", "fields": {
                        "audioSource": "@Sound#AudioSource", "isReady": true,
                        "takeItem": "Sounds/takeItem.wav", "putItem": "Sounds/putItem.wav",
                        "collectFx": "Sounds/collectFx.wav", "hintButton": "Sounds/hintButton.wav" } } ] },
  { "name": "Game", "components": [ { "type": "GameController", "fields": {
        "levelParent": "@Levels",
        "levelCaptions": ["Dress the snowman", "Feed the pets", "", "Beach day"] } } ] },
  { "name": "Levels" },
  { "name": "Canvas",
    "components": [
      { "type": "Canvas" }, { "type": "CanvasScaler" },
      { "type": "UIController", "fields": {
          "fadeScreenImage": "@Canvas/Fade#Image", "gamePlay": "@Canvas/GamePlay#GamePlay",
          "tapToPlayPopup": "@Canvas/TapToPlay#TapToPlayPopup", "win": "@Canvas/Win#WinProbe",
          "selectLevel": "@Canvas/SelectLevel#SelectLevelProbe", "coinContainer": "@Canvas/Coins#CoinContainer",
          "shopPopup": "@Canvas/Shop#ShopProbe", "roomPopup": "@Canvas/Rooms#RoomPopup" } } ],
    "children": [
      { "name": "GamePlay",
        "components": [ { "type": "RectTransform", "fields": { "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] } },
                        { "type": "GamePlay", "fields": {
          "container": "@Canvas/GamePlay/Container",
          "textLevel": "@Canvas/GamePlay/Container/Level#Text",
          "textLevelCaption": "@Canvas/GamePlay/Container/Caption#Text",
          "unlockRandomItem": "@Canvas/GamePlay/Container/RandomItem#ShopUnlockItem",
          "btnBack": "@Canvas/GamePlay/Container/Bottom/Back", "btnCoin": "@Canvas/GamePlay/Container/Bottom/Coin",
          "btnHint": "@Canvas/GamePlay/Container/Bottom/Hint", "btnSkip": "@Canvas/GamePlay/Container/Bottom/Skip",
          "bottomBtns": "@Canvas/GamePlay/Container/Bottom",
          "hintVideo": "@Canvas/GamePlay/Container/Bottom/Hint/Video",
          "hintNumber": "@Canvas/GamePlay/Container/Bottom/Hint/Number",
          "hintNumberText": "@Canvas/GamePlay/Container/Bottom/Hint/Number#Text",
          "skipVideo": "@Canvas/GamePlay/Container/Bottom/Skip/Video",
          "skipNumber": "@Canvas/GamePlay/Container/Bottom/Skip/Number",
          "skipNumberText": "@Canvas/GamePlay/Container/Bottom/Skip/Number#Text",
          "addCoinPopup": "@Canvas/GamePlay/Container/AddCoin",
          "addCoinContainer": "@Canvas/GamePlay/Container/AddCoin/Content",
          "itemContainer": "@Canvas/GamePlay/Container/ItemBar",
          "itemInGameUIPrefab": "Templates/ItemButton",
          "tutorialHand": "@Canvas/GamePlay/Container/Hand#HandUI" } } ],
        "children": [ { "name": "Container", "active": false,
          "components": [ { "type": "RectTransform", "fields": { "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] } } ],
          "children": [
            { "name": "Level", "active": false, "components": [ { "type": "RectTransform" }, { "type": "Text" } ] },
            { "name": "Caption", "components": [ { "type": "RectTransform" }, { "type": "Text", "fields": { "text": "before" } } ] },
            { "name": "RandomItem", "components": [ { "type": "ShopUnlockItem" } ] },
            { "name": "ItemBar", "components": [ { "type": "RectTransform", "fields": {
                "anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0], "sizeDelta": [0, 240], "anchoredPosition": [0, 160] } } ] },
            { "name": "Bottom", "components": [ { "type": "RectTransform" } ], "children": [
              { "name": "Back" }, { "name": "Coin" },
              { "name": "Hint", "children": [ { "name": "Video" },
                  { "name": "Number", "components": [ { "type": "RectTransform" }, { "type": "Text" } ] } ] },
              { "name": "Skip", "children": [ { "name": "Video" },
                  { "name": "Number", "components": [ { "type": "RectTransform" }, { "type": "Text" } ] } ] } ] },
            { "name": "AddCoin", "active": false, "children": [ { "name": "Content" } ] },
            { "name": "Hand", "active": false, "components": [ { "type": "RectTransform" },
                { "type": "HandUI", "fields": { "rectTransform": "@Canvas/GamePlay/Container/Hand#RectTransform",
                                               "start": "press", "move": "drag" } } ] } ] } ] },
      { "name": "TapToPlay", "active": false,
        "components": [ { "type": "TapToPlayPopup", "fields": {
            "_container": "@Canvas/TapToPlay/Content#CanvasGroup", "crossAds": "@Canvas/TapToPlay/Content/CrossAds#CrossAdsEvent",
            "unlockRandomItem": "@Canvas/TapToPlay/Content/RandomItem#ShopUnlockItem",
            "btnNotification": "@Canvas/TapToPlay/Content/Room/Badge" } } ],
        "children": [ { "name": "Content", "components": [ { "type": "CanvasGroup" } ], "children": [
            { "name": "CrossAds", "components": [ { "type": "RectTransform" }, { "type": "CrossAdsEvent", "fields": {
                "container": "@Canvas/TapToPlay/Content/CrossAds#RectTransform", "scale": 0.8 } } ] },
            { "name": "RandomItem", "components": [ { "type": "ShopUnlockItem" } ] },
            { "name": "Room", "children": [ { "name": "Badge", "active": false } ] } ] } ] },
      { "name": "Win", "components": [ { "type": "WinProbe", "fields": { "container": "@Canvas/Win/Container" } } ],
        "children": [ { "name": "Container", "active": false } ] },
      { "name": "SelectLevel", "components": [ { "type": "SelectLevelProbe", "fields": { "container": "@Canvas/SelectLevel/Container" } } ],
        "children": [ { "name": "Container", "active": false } ] },
      { "name": "Coins", "components": [ { "type": "CoinContainer" } ] },
      { "name": "Shop", "active": false, "components": [ { "type": "ShopProbe" } ] },
      { "name": "Rooms", "components": [ { "type": "RoomPopup" } ] },
      { "name": "Fade", "active": false, "components": [ { "type": "RectTransform", "fields": {
          "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] } }, { "type": "Image", "fields": { "color": "#000000FF" } } ] } ] } ] })";

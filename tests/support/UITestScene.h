// A small screen tree for the UI tests: a canvas carrying the UIController, its fade image and dimming
// panel, a coin counter, the gameplay screen's hint and skip faces, the rating popup with five stars, and a
// fresh settings store in a temporary folder. The engine runs headless on the fixed step.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/content/Template.h"
#include "platform/content/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/render/Screen.h"
#include "platform/scene/Engine.h"
#include "platform/storage/SettingsStore.h"
#include "platform/time/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/Bridge.h"
#include "tests/support/SceneTest.h"
#include "tests/support/TempFolder.h"
#include "ui/RatePopup.h"
#include "ui/UIController.h"

// Builds the whole UI tree from one JSON text and hands the tests its root and controller. SetUp
// parses the text, instantiates it without a parent, insists on zero errors and runs a frame
// before the test body starts. In the text, a value such as "@Coins/Text#Text" names an object by
// its path below the root and then the component on it, and "@." stands for the root itself. The
// finders use the same paths, so renaming a child means changing the references and the finders
// together.
inline const char* kUITestCanvas = R"({
  "name": "Canvas",
  "components": [
    { "type": "Canvas" },
    { "type": "CanvasScaler", "fields": { "matchWidthOrHeight": 0.3 } },
    { "type": "UIController", "fields": {
        "canvasScaler": "@.#CanvasScaler", "fadeScreenImage": "@Fade#Image", "_panelPopup": "@Panel#Image",
        "coinContainer": "@Coins#CoinContainer", "ratePopup": "@Rate#RatePopup", "gamePlay": "@GamePlay#GamePlay" } } ],
  "children": [
    { "name": "Fade", "active": false, "components": [ { "type": "Image", "fields": { "color": "#203040FF" } } ] },
    { "name": "Panel", "active": false, "components": [ { "type": "Image", "fields": { "color": "#00000000" } } ] },
    { "name": "Coins", "components": [ { "type": "CoinContainer", "fields": { "_coinText": "@Coins/Text#Text" } } ],
      "children": [ { "name": "Text", "components": [ { "type": "Text", "fields": { "text": "0" } } ] } ] },
    { "name": "GamePlay", "components": [ { "type": "GamePlay", "fields": { "container": "@GamePlay/Screen",
          "hintVideo": "@GamePlay/Screen/HintVideo", "hintNumber": "@GamePlay/Screen/HintNumber",
          "hintNumberText": "@GamePlay/Screen/HintNumber#Text", "skipVideo": "@GamePlay/Screen/SkipVideo",
          "skipNumber": "@GamePlay/Screen/SkipNumber", "skipNumberText": "@GamePlay/Screen/SkipNumber#Text" } } ],
      "children": [ { "name": "Screen", "active": false, "children": [
          { "name": "HintVideo" }, { "name": "HintNumber", "components": [ { "type": "Text" } ] },
          { "name": "SkipVideo" }, { "name": "SkipNumber", "components": [ { "type": "Text" } ] } ] } ] },
    { "name": "Rate", "active": false,
      "components": [ { "type": "RatePopup", "fields": {
          "_container": "@Rate/Container", "_btnX": "@Rate/Container/BtnX", "_btnRate": "@Rate/Container/BtnRate",
          "_panel": "@Rate/Container#RectTransform", "panelHeightWithoutRate": 500,
          "_starOn": "Sprites/Test/sun.svg", "_starOff": "Sprites/Test/ring.svg",
          "_starButtons": [ "@Rate/Container/Star1#Image", "@Rate/Container/Star2#Image", "@Rate/Container/Star3#Image",
                            "@Rate/Container/Star4#Image", "@Rate/Container/Star5#Image" ] } } ],
      "children": [ { "name": "Container", "transform": { "scale": 0 },
          "components": [ { "type": "RectTransform", "fields": { "sizeDelta": [900, 760], "anchoredPosition": [0, 60] } } ],
          "children": [
          { "name": "BtnX" }, { "name": "BtnRate" },
          { "name": "Star1", "components": [ { "type": "Image" } ] },
          { "name": "Star2", "components": [ { "type": "Image" } ] },
          { "name": "Star3", "components": [ { "type": "Image" } ] },
          { "name": "Star4", "components": [ { "type": "Image" } ] },
          { "name": "Star5", "components": [ { "type": "Image" } ] } ] } ] } ]
})";

class UITestScene : public SceneTest {
  protected:
    // The ASSERT checks return from SetUp at the first failure, and gtest then skips the test
    // body, so no test runs with a null root or ui.
    void SetUp() override {
        auto t = Template::Parse("Test/Canvas", kUITestCanvas);
        ASSERT_TRUE(t);
        // Starts at -1 so that the check for 0 passes only if Instantiate has really written its
        // count.
        int errors = -1;
        root = t->Instantiate(nullptr, &errors);
        ASSERT_EQ(errors, 0);
        // The template puts UIController on the top object, so it is looked up on the root and not
        // on a child.
        ui = root->GetComponent<UIController>();
        ASSERT_TRUE(ui);
        // Tests begin with a tree that has already been through one engine frame.
        engine.RunFrames(1);
    }

    // The path runs from the root, as in "Fade" or "Rate/Container/Star1", and must name an
    // existing child, because the result of FindChild is used unchecked.
    Image* FindImage(const char* path) { return root->FindChild(path)->GetComponent<Image>(); }
    // Rate starts inactive in the template, so this depends on FindChild reaching inactive
    // children too.
    RatePopup* Rate() { return root->FindChild("Rate")->GetComponent<RatePopup>(); }
    // Reads the same Text that the template wires into _coinText, so a test compares the string on
    // the label and not a stored coin count. It reads "0" as the template is written.
    std::string CoinText() { return root->FindChild("Coins/Text")->GetComponent<Text>()->text; }
    // Set in SetUp and never deleted by this class, as is ui below.
    SceneObject* root = nullptr;
    UIController* ui = nullptr;
};

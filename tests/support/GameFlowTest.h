// A whole small game for the controller's tests: a canvas with the screen controller and every screen
// the controller opens, a level parent, the controller itself, and 80 tiny level templates in a
// temporary assets folder. Each level holds a board with one hint step, so level 1's hint can show.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "core/LocalStorage.h"
#include "game/GameController.h"
#include "game/Level.h"
#include "platform/content/Resources.h"
#include "platform/content/Template.h"
#include "platform/log/Log.h"
#include "platform/net/Reachability.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/storage/SettingsStore.h"
#include "platform/time/Time.h"
#include "platform/ui/Text.h"
#include "services/Bridge.h"
#include "tests/support/SceneTest.h"
#include "tests/support/TempFolder.h"
#include "ui/UIController.h"

// The scene text is cut in two around one value, so `unlockAll` goes in as a bare JSON true or
// false, without quotes. Everything hangs under a single root named Game, and references such as
// "@Canvas/Win#Win" leave that name out.
inline std::string GameTestScene(bool unlockAll) {
    // The first piece is made a std::string because two character pointers cannot be joined with
    // +.
    return std::string(R"({
  "name": "Game",
  "children": [
    { "name": "Canvas", "components": [
        { "type": "Canvas" },
        { "type": "UIController", "fields": {
            "fadeScreenImage": "@Canvas/Fade#Image", "_panelPopup": "@Canvas/Panel#Image",
            "mainMenu": "@Canvas/MainMenu#MainMenu", "selectLevel": "@Canvas/SelectLevel#SelectLevel",
            "gamePlay": "@Canvas/GamePlay#GamePlay", "win": "@Canvas/Win#Win",
            "shopPopup": "@Canvas/Shop#ShopPopup", "shopUnlockPopup": "@Canvas/ShopUnlock#ShopUnlockPopup",
            "roomShopPopup": "@Canvas/RoomShop#RoomShopPopup", "dailyPopup": "@Canvas/Daily#DailyPopup",
            "noInternetPopup": "@Canvas/NoInternet#NoInternetPopup", "loadingPopup": "@Canvas/Loading#LoadingScreen" } } ],
      "children": [
        { "name": "Fade", "active": false, "components": [ { "type": "Image" } ] },
        { "name": "Panel", "active": false, "components": [ { "type": "Image" } ] },
        { "name": "MainMenu", "components": [ { "type": "MainMenu", "fields": { "container": "@Canvas/MainMenu/Container" } } ],
          "children": [ { "name": "Container", "active": false } ] },
        { "name": "SelectLevel", "components": [ { "type": "SelectLevel", "fields": { "container": "@Canvas/SelectLevel/Container" } } ],
          "children": [ { "name": "Container", "active": false } ] },
        { "name": "GamePlay", "components": [ { "type": "GamePlay", "fields": {
              "container": "@Canvas/GamePlay/Container", "textLevel": "@Canvas/GamePlay/Container/TextLevel#Text" } } ],
          "children": [ { "name": "Container", "active": false, "children": [
              { "name": "TextLevel", "components": [ { "type": "Text" } ] } ] } ] },
        { "name": "Win", "components": [ { "type": "Win", "fields": { "container": "@Canvas/Win/Container" } } ],
          "children": [ { "name": "Container", "active": false } ] },
        { "name": "Shop", "active": false, "components": [ { "type": "ShopPopup" } ] },
        { "name": "ShopUnlock", "active": false, "components": [ { "type": "ShopUnlockPopup" } ] },
        { "name": "RoomShop", "components": [ { "type": "RoomShopPopup" } ] },
        { "name": "Daily", "active": false, "components": [ { "type": "DailyPopup" } ], "children": [
            { "name": "Quests", "active": false, "components": [ { "type": "DailyQuestController" } ] },
            { "name": "Rewards", "active": false, "components": [ { "type": "DailyRewardController" } ] } ] },
        { "name": "NoInternet", "active": false,
          "components": [ { "type": "NoInternetPopup", "fields": { "_container": "@Canvas/NoInternet/Container" } } ],
          "children": [ { "name": "Container" } ] },
        { "name": "Loading", "components": [ { "type": "LoadingScreen", "fields": {
              "container": "@Canvas/Loading/Container", "slider": "@Canvas/Loading/Container/Bar#Image" } } ],
          "children": [ { "name": "Container", "active": false, "children": [
              { "name": "Bar", "components": [ { "type": "Image" } ] } ] } ] } ] },
    { "name": "Levels" },
    { "name": "Shot" },
    { "name": "GameController", "components": [ { "type": "GameController", "fields": {
        "levelParent": "@Levels", "screenShot": "@Shot", "isUnlockAllLevel": )") +
           (unlockAll ? "true" : "false") + R"( } } ] }
  ]
})";
}

// Only the object's name depends on `n`: 7 gives "Level_7". The hint starts inactive and points at
// the level's one slot, and the level lists that hint, so the names Slot and Hint must stay in
// step with the references to them.
inline std::string LevelTemplate(int n) {
    return R"({ "name": "Level_)" + std::to_string(n) + R"(",
  "components": [ { "type": "Level", "fields": { "hints": ["@Hint#Hint"], "winOffset": [0.5, 0.4, 0] } } ],
  "children": [
    { "name": "Slot", "components": [ { "type": "ItemInGameSlot" } ] },
    { "name": "Hint", "active": false, "components": [ { "type": "Hint", "fields": { "targetSlot": "@Slot#ItemInGameSlot" } } ] } ] })";
}

// A case runs in a fixed order: SetUp writes the level files, the case fills the store, and Build
// or StartReturning creates the scene. The helpers below need `root`, so they can be used only
// after that.
class GameFlowTest : public SceneTest {
  protected:
    void SetUp() override {
        // Fixes the answer on connectivity, so that a result does not hang on the network of the
        // machine running the tests.
        Reachability::Force(true);
        std::filesystem::create_directories(assets.Path() / "Levels");
        // Levels count from 1 and the last is included. Each stream is a temporary that closes at
        // the end of its statement, so a file is complete before the next is begun.
        for (int n = 1; n <= LocalStorage::TotalLevel; ++n)
            std::ofstream(assets.Path() / "Levels" / ("Level_" + std::to_string(n) + ".json"))
                << LevelTemplate(n);
        Resources::SetRoot(assets.Path().string());  // the engine's run: gone with it
    }
    // Destroys the objects that `root`, `gc` and `ui` point to, while the assets folder still
    // exists; the folder is a member and goes later, with the fixture.
    void TearDown() override { engine.GetScene().Clear(); }

    // Builds the scene; the store must already hold what the case starts from.
    void Build(bool unlockAll = false) {
        // A failed assertion leaves this function only, and the pointers not yet set stay null.
        auto t = Template::Parse("Test/Game", GameTestScene(unlockAll));
        ASSERT_TRUE(t);
        int errors = -1;
        root = t->Instantiate(nullptr, &errors);
        ASSERT_EQ(errors, 0);
        gc = root->FindChild("GameController")->GetComponent<GameController>();
        ui = root->FindChild("Canvas")->GetComponent<UIController>();
        ASSERT_TRUE(gc);
        // Makes sure the static instance is this scene's controller and not one left from
        // elsewhere.
        ASSERT_EQ(GameController::Instance, gc);
    }
    // A returning player at `level`, the frontier; the scene built and the loading screen done.
    void StartReturning(int level) {
        LocalStorage::SetFirstOpen(false);
        LocalStorage::SetCurrentLevelID(level);
        LocalStorage::SetLastLevel(level);
        // Keys count from 0 while levels count from 1. For `level` 5, keys 0 to 3 get 3 and key 4
        // gets 2; for `level` 1 the loop writes nothing and key 0 gets 2. All of it has to be
        // stored before Build.
        for (int n = 1; n < level; ++n) store.SetInt("LevelStatusKey" + std::to_string(n - 1), 3);
        store.SetInt("LevelStatusKey" + std::to_string(level - 1), 2);
        Build();
        engine.Advance(7.1);
    }

    // Paths start below the root, so "Canvas/Win" is right and "Game/Canvas/Win" is not. Active
    // and the other helpers use the result unchecked, so the path must exist.
    SceneObject* Find(const char* path) const { return root->FindChild(path); }
    bool Active(const char* path) const { return Find(path)->ActiveInHierarchy(); }
    SceneObject* Levels() const { return Find("Levels"); }
    // The live level instances under the level parent (destroyed ones go at the end of their frame).
    int LevelCount() const {
        // During a change of level the outgoing instance may still be a child; skipping it gives 1
        // rather than 2.
        int n = 0;
        for (const auto& c : Levels()->Children())
            if (!c->DestroyRequested()) ++n;
        return n;
    }
    std::string LevelText() const {
        return Find("Canvas/GamePlay/Container/TextLevel")->GetComponent<Text>()->text;
    }
    // Lines whose whole text is `text`.
    static int CountExact(const LogCapture& log, const std::string& text) {
        int n = 0;
        // The comparison adds 1 or 0 per line. Looking for "Win" among "Win", "Win 2" and "Win"
        // gives 2, as a longer line does not count.
        for (const LogLine& l : log.Lines()) n += l.text == text;
        return n;
    }
    TempFolder assets;
    // Set by Build and null until then. These pointers own nothing.
    SceneObject* root = nullptr;
    GameController* gc = nullptr;
    UIController* ui = nullptr;
};

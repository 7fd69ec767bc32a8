// The menu and the level select in a small whole game: the screen controller with its fade, the
// gameplay screen, the main menu with its settings group (each button with its "In" and "Out" tween
// animations), the level select on a real recycling list with the game's row and footer templates, a
// coin counter, a spin popup, the rooms stand-in, a sound controller (not ready: it plays nothing) and
// the game controller. Assets are a temporary folder: 80 tiny levels beside links to the game's own
// templates and sprites. Pointer input reaches the buttons as a player's taps would.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "core/LocalStorage.h"
#include "game/GameController.h"
#include "platform/content/Resources.h"
#include "platform/content/Template.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Pointer.h"
#include "platform/log/Log.h"
#include "platform/net/Reachability.h"
#include "platform/render/Screen.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/storage/SettingsStore.h"
#include "platform/time/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/ListView.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIPointerDispatcher.h"
#include "services/Bridge.h"
#include "tests/support/GameFlowTest.h"
#include "tests/support/SceneTest.h"
#include "tests/support/TempFolder.h"
#include "ui/MainMenu.h"
#include "ui/SelectLevel.h"
#include "ui/UIController.h"

namespace menu_test {

// Composes a small game as JSON text and gives a fixture that turns it into a live scene and taps
// its buttons. Scene splices one SettingButton per settings entry into the tree. SetUp prepares
// the assets and the pointer input; then a test calls Build, which writes the player's progress
// first and only afterwards instantiates the scene and runs a frame. Lookups by path go through
// the root that Build stores, so they need it to have run.
inline std::string SettingButton(const std::string& name, const std::string& sprite,
                                 const std::string& method, int y) {
    // The button starts at scale 0 and neither tween plays by itself, so it stays collapsed until
    // one is started: "Out" grows it to scale 1 and "In" shrinks it back to 0. The arguments are
    // pasted into the JSON unescaped, so they must hold no quotes or backslashes.
    return R"({ "name": ")" + name + R"(", "transform": { "scale": 0 },
      "components": [
        { "type": "RectTransform", "fields": { "anchorMin": [1, 1], "anchorMax": [1, 1], "sizeDelta": [140, 140],
            "anchoredPosition": [-100, )" +
           std::to_string(y) + R"(] } },
        { "type": "Image", "fields": { "sprite": ")" +
           sprite + R"(" } },
        { "type": "BaseButton", "fields": { "onClick": [ { "target": "@Canvas/MainMenu#MainMenu", "method": ")" +
           method + R"(" } ] } },
        { "type": "TweenAnimation", "fields": { "id": "Out", "animationType": "Scale", "endValueV3": [1, 1, 1],
            "duration": 0.3, "easeType": "OutBack", "autoPlay": false } },
        { "type": "TweenAnimation", "fields": { "id": "In", "animationType": "Scale", "endValueV3": [0, 0, 0],
            "duration": 0.3, "easeType": "InBack", "autoPlay": false } } ] })";
}

// References read "@path#Component" and start below the root, so the image of "Game/Canvas/Fade"
// is "@Canvas/Fade#Image". They repeat the object names as plain text: renaming or moving an
// object means changing each path to it here and in the fixture.
inline std::string Scene() {
    // Anchors at two opposite corners of the parent with a sizeDelta of zero make an object fill
    // its parent. The screens, their containers and the fade share this text.
    const std::string stretch =
        R"({ "type": "RectTransform", "fields": { "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] } })";
    // Each of the three screens has its component on an active outer object and its visible part
    // in an inactive Container, so the component is live while nothing shows. The settings entries
    // go down in steps of 160, from -260 to -900, under the settings button at -100; at a height
    // of 140 that leaves gaps of 20. The two progress entries stand in both listSettingButton and
    // listProgressButton.
    return R"({ "name": "Game", "children": [
    { "name": "Canvas", "components": [
        { "type": "Canvas" },
        { "type": "UIController", "fields": {
            "fadeScreenImage": "@Canvas/Fade#Image", "mainMenu": "@Canvas/MainMenu#MainMenu",
            "selectLevel": "@Canvas/SelectLevel#SelectLevel", "gamePlay": "@Canvas/GamePlay#GamePlay",
            "coinContainer": "@Canvas/Coins#CoinContainer", "roomPopup": "@Canvas/Rooms#RoomPopup",
            "spinPopup": "@Canvas/Spin#SpinPopup", "shopUnlockPopup": "@Canvas/ShopUnlock#ShopUnlockPopup" } } ],
      "children": [
        { "name": "GamePlay", "components": [ )" +
           stretch + R"(, { "type": "GamePlay", "fields": {
              "container": "@Canvas/GamePlay/Container", "textLevel": "@Canvas/GamePlay/Container/TextLevel#Text" } } ],
          "children": [ { "name": "Container", "active": false, "components": [ )" +
           stretch + R"( ], "children": [
              { "name": "TextLevel", "components": [ { "type": "Text" } ] } ] } ] },
        { "name": "MainMenu", "components": [ )" +
           stretch + R"(, { "type": "MainMenu", "fields": {
              "container": "@Canvas/MainMenu/Container",
              "listSettingButton": [ "@Canvas/MainMenu/Container/BtnSound#BaseButton",
                                     "@Canvas/MainMenu/Container/BtnMusic#BaseButton",
                                     "@Canvas/MainMenu/Container/BtnPrivacy#BaseButton",
                                     "@Canvas/MainMenu/Container/BtnProgressDownload#BaseButton",
                                     "@Canvas/MainMenu/Container/BtnProgressUpload#BaseButton" ],
              "listProgressButton": [ "@Canvas/MainMenu/Container/BtnProgressDownload#BaseButton",
                                      "@Canvas/MainMenu/Container/BtnProgressUpload#BaseButton" ],
              "soundImage": "@Canvas/MainMenu/Container/BtnSound#Image",
              "soundEnableSprite": "Sprites/UI/btn_sound_on.svg", "soundDisableSprite": "Sprites/UI/btn_sound_off.svg",
              "musicImage": "@Canvas/MainMenu/Container/BtnMusic#Image",
              "musicEnableSprite": "Sprites/UI/btn_music_on.svg", "musicDisableSprite": "Sprites/UI/btn_music_off.svg" } } ],
          "children": [ { "name": "Container", "active": false, "components": [ )" +
           stretch + R"( ], "children": [
              { "name": "BtnSetting", "components": [
                  { "type": "RectTransform", "fields": { "anchorMin": [1, 1], "anchorMax": [1, 1], "sizeDelta": [140, 140],
                      "anchoredPosition": [-100, -100] } },
                  { "type": "Image", "fields": { "sprite": "Sprites/UI/btn_settings.svg" } },
                  { "type": "BaseButton", "fields": { "onClick": [ { "target": "@Canvas/MainMenu#MainMenu", "method": "OnClickSetting" } ] } } ] },
              )" +
           SettingButton("BtnSound", "Sprites/UI/btn_sound_on.svg", "OnClickSound", -260) + R"(,
              )" +
           SettingButton("BtnMusic", "Sprites/UI/btn_music_on.svg", "OnClickMusic", -420) + R"(,
              )" +
           SettingButton("BtnPrivacy", "Sprites/UI/btn_privacy.svg", "OnClickPrivacyPolicy", -580) + R"(,
              )" +
           SettingButton("BtnProgressDownload", "Sprites/UI/btn_progress_download.svg",
                         "OnClickDownloadProgress", -740) +
           R"(,
              )" +
           SettingButton("BtnProgressUpload", "Sprites/UI/btn_progress_upload.svg", "OnClickUploadProgress",
                         -900) +
           R"(,
              { "name": "BtnPlay", "components": [
                  { "type": "RectTransform", "fields": { "sizeDelta": [460, 150], "anchoredPosition": [0, -300] } },
                  { "type": "Image" },
                  { "type": "BaseButton", "fields": { "onClick": [ { "target": "@Canvas/MainMenu#MainMenu", "method": "OnClickPlay" } ] } } ] } ] } ] },
        { "name": "SelectLevel", "components": [ )" +
           stretch + R"(, { "type": "SelectLevel", "fields": {
              "container": "@Canvas/SelectLevel/Container", "scroller": "@Canvas/SelectLevel/Container/Scroller#ListView",
              "rowCellViewPrefab": "Templates/LevelRow", "footerCellViewPrefab": "Templates/LevelFooter" } } ],
          "children": [ { "name": "Container", "active": false, "components": [ )" +
           stretch + R"( ], "children": [
              { "name": "Scroller", "components": [
                  { "type": "RectTransform", "fields": { "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, -300],
                      "anchoredPosition": [0, -150] } },
                  { "type": "Image", "fields": { "color": "#00000000" } },
                  { "type": "ListView", "fields": { "spacing": 20, "paddingTop": 30, "paddingBottom": 30,
                      "onBeginDrag": [ { "target": "@Canvas/SelectLevel#SelectLevel", "method": "OnBeginDrag" } ] } } ] } ] } ] },
        { "name": "Coins", "active": false, "components": [ { "type": "CoinContainer" } ] },
        { "name": "Rooms", "active": false, "components": [ { "type": "RoomPopup" } ] },
        { "name": "ShopUnlock", "active": false, "components": [ { "type": "ShopUnlockPopup" } ] },
        { "name": "Spin", "components": [ { "type": "SpinPopup", "fields": {
              "background": "@Canvas/Spin/Back#Image", "container": "@Canvas/Spin/Container" } } ],
          "children": [ { "name": "Back", "active": false, "components": [ { "type": "Image" } ] },
                        { "name": "Container", "active": false } ] },
        { "name": "Fade", "active": false, "components": [ )" +
           stretch + R"(, { "type": "Image", "fields": { "color": "#203040FF" } } ] } ] },
    { "name": "Sound", "components": [ { "type": "SoundController" } ] },
    { "name": "Levels" },
    { "name": "GameController", "components": [ { "type": "GameController", "fields": { "levelParent": "@Levels" } } ] }
  ] })";
}

}  // namespace menu_test

class MenuTest : public SceneTest {
  protected:
    void SetUp() override {
        Reachability::Force(true);
        // Read before SetRoot below replaces it, as the links have to lead to the real folders.
        const std::string realRoot = Resources::Root();
        namespace fs = std::filesystem;
        fs::create_directories(assets.Path() / "Levels");
        // File names count from 1 ("Level_1.json"), while the progress keys in SetState count from
        // 0. Each stream is a temporary, so its file is flushed and closed at the end of the
        // statement.
        for (int n = 1; n <= LocalStorage::TotalLevel; ++n)
            std::ofstream(assets.Path() / "Levels" / ("Level_" + std::to_string(n) + ".json"))
                << LevelTemplate(n);
        // Links spare copying the assets, and TempFolder's removal leaves the originals alone:
        // remove_all deletes a symbolic link without following it.
        for (const char* shared : {"Templates", "Sprites"})
            fs::create_directory_symlink(fs::path(realRoot) / shared, assets.Path() / shared);
        Resources::SetRoot(assets.Path().string());  // the engine's run: gone with it
        InputSystem::Ensure(engine);                 // before the dispatcher: the pointer state comes first
        UIPointerDispatcher::Install(engine);
    }
    // Runs before any destructor, so the objects go while the asset folder, the engine and the
    // store still exist.
    void TearDown() override { engine.GetScene().Clear(); }

    // A returning player at `current` (levels below it passed, it the frontier), the scene built and
    // its first frame run: the game opens on the main menu, or on the level select when `passedAll`.
    void Build(int current, bool passedAll = false) {
        // Progress goes into the store before any object of the scene exists, so components find
        // it from their first call on.
        LocalStorage::SetFirstOpen(false);
        LocalStorage::SetCurrentLevelID(current);
        LocalStorage::SetLastLevel(current);
        LocalStorage::SetIsPassedAllLevel(passedAll);
        // With current 5, levels 1 to 4 are written as Pass and level 5 as Processing; levels from
        // 6 up get no entry. passedAll only turns the current level to Pass, so for a store with
        // every level passed, current has to be LocalStorage::TotalLevel.
        for (int n = 1; n < current; ++n) SetState(n, LevelState::Pass);
        SetState(current, passedAll ? LevelState::Pass : LevelState::Processing);
        auto t = Template::Parse("Test/MenuGame", menu_test::Scene());
        // A failed ASSERT returns from Build only and the test body goes on, so a test that must
        // stop there checks HasFatalFailure after the call.
        ASSERT_TRUE(t);
        // Starts at -1 so that a count that was never written fails the check for 0 as well.
        int errors = -1;
        root = t->Instantiate(nullptr, &errors);
        ASSERT_EQ(errors, 0);
        ui = Find("Canvas")->GetComponent<UIController>();
        gc = Find("GameController")->GetComponent<GameController>();
        menu = Find("Canvas/MainMenu")->GetComponent<MainMenu>();
        select = Find("Canvas/SelectLevel")->GetComponent<SelectLevel>();
        ASSERT_TRUE(ui && gc && menu && select);
        engine.RunFrames(1);
        list = select->scroller.Get();
        ASSERT_TRUE(list);
    }
    // Takes the level number counting from 1, as Build does, while the key counts from 0: level 1
    // is stored under KeyOf(0).
    void SetState(int level, LevelState state) { store.SetInt(LevelData::KeyOf(level - 1), int(state)); }

    SceneObject* Find(const char* path) const { return root->FindChild(path); }
    // False also when just a parent is off. The screen objects themselves start active, so whether
    // a screen shows is asked of its Container, as in "Canvas/MainMenu/Container". The path must
    // exist, as Find's result is used unchecked.
    bool Active(const char* path) const { return Find(path)->ActiveInHierarchy(); }
    // Taps the centre of an object's rectangle as a player would: down, a frame, up, a frame.
    void Tap(SceneObject* o) {
        // This overload hides SceneTest::Tap(x, y) inside MenuTest; a tap at plain coordinates
        // needs the qualified name.
        ASSERT_TRUE(o);
        // Measured once: the release lands on the same point even if the press moves or scales the
        // object.
        const UIRect r = o->GetComponent<RectTransform>()->ScreenRect();
        const float x = r.x + r.width * 0.5f, y = r.y + r.height * 0.5f;
        Pointer::Press(x, y);
        engine.RunFrames(1);
        Pointer::Release(x, y);
        engine.RunFrames(1);
    }
    // The live level instance's name, or empty.
    std::string LoadedLevel() const {
        // A level whose removal was requested can still be among the children, so it is passed
        // over; otherwise the old level could be reported while its successor is already there.
        for (const auto& c : Find("Levels")->Children())
            if (!c->DestroyRequested()) return c->name;
        return "";
    }
    TempFolder assets;
    // This pointer and those below are borrowed from the scene: null until Build, dangling after
    // TearDown.
    SceneObject* root = nullptr;
    UIController* ui = nullptr;
    GameController* gc = nullptr;
    MainMenu* menu = nullptr;
    SelectLevel* select = nullptr;
    ListView* list = nullptr;
};

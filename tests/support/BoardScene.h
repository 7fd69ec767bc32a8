// The game's scene as the board and the gameplay screen see it, headless on the fixed step: a world
// camera, the sound controller, the game controller with its level parent, and a canvas carrying the
// screen controller, the gameplay screen with its item bar, buttons and hint hand, the tap-to-play
// overlay and stand-ins for the screens of other features (they count what is asked of them). A fresh
// settings store lives in a temporary folder; the player is past the first launch.
//
// Levels come from the real assets (LoadLevel) or from a JSON text (LoadBoard). The pointer is driven
// as a player would: Press, Move and Release at design pixels, or at world points through ScreenOf.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/LocalStorage.h"
#include "core/SoundController.h"
#include "game/GameController.h"
#include "game/ItemInGame.h"
#include "game/ItemInGameSlot.h"
#include "game/Level.h"
#include "platform/content/Template.h"
#include "platform/content/TypeRegistry.h"
#include "platform/input/Pointer.h"
#include "platform/log/Log.h"
#include "platform/render/Screen.h"
#include "platform/scene/Engine.h"
#include "platform/storage/SettingsStore.h"
#include "platform/time/Time.h"
#include "platform/ui/RectTransform.h"
#include "services/Bridge.h"
#include "tests/support/BoardSceneContent.h"
#include "tests/support/SceneTest.h"
#include "tests/support/TempFolder.h"
#include "ui/BaseUI.h"
#include "ui/GamePlay.h"
#include "ui/ItemInGameUI.h"
#include "ui/TapToPlayPopup.h"
#include "ui/UIController.h"

// One frame at the fixed step the board tests advance by.
inline constexpr double kFrame = 1.0 / 60.0;

class BoardScene : public SceneTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    // A level from the assets, through the game controller, and its first frame.
    Level* LoadLevel(int id);
    // A level from JSON text, placed as the game controller places one, and its first frame.
    Level* LoadBoard(const std::string& json, int id);

    // Design pixels (y down) of a world point, and of an item's bar button.
    static glm::vec2 ScreenOf(const glm::vec3& world);
    glm::vec2 ButtonOf(const ItemInGame* item) const;
    // The centre of the slot's collider (on the slot or on a child).
    glm::vec2 SlotAt(const ItemInGameSlot* slot) const;

    // Pointer gestures, one frame per event.
    void Press(glm::vec2 p);
    void MoveTo(glm::vec2 p);
    void Release(glm::vec2 p);
    // Down at `from`, `frames` moves to `to`, up there.
    void Drag(glm::vec2 from, glm::vec2 to, int frames = 6);
    // Steps frames until `done`; the game seconds it took, or -1 past `limit`.
    double SecondsUntil(const std::function<bool()>& done, double limit = 10.0);

    Level* Board() const { return gc->currentLevel.Get(); }
    ItemInGame* Item(const std::string& name) const;
    ItemInGameSlot* Slot(const std::string& name) const;
    SceneObject* LevelObject(const std::string& path) const;
    bool Active(const std::string& path) const;
    bool IconShown(const ItemInGame* item) const;
    // Bar buttons now in the item bar, in bar order.
    std::vector<ItemInGameUI*> BarButtons() const;
    SceneObject* Find(const std::string& path);
    WidgetProbe* Widget(const std::string& path);
    GameController* gc = nullptr;
    UIController* ui = nullptr;
    GamePlay* gamePlay = nullptr;
    TapToPlayPopup* tapToPlay = nullptr;
    ScreenProbe* winScreen = nullptr;
    ScreenProbe* selectLevel = nullptr;
    std::shared_ptr<Template> boardTemplate;
};

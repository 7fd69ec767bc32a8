// The game as the player runs it, for benchmarks: the main scene built by the app, with the UI
// pointer dispatcher the app installs, on a memory-only settings store, past its loading screen.
#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "platform/scene/Engine.h"
#include "platform/storage/SettingsStore.h"

class GameController;
class Renderer2D;

class MainGame {
  public:
    // A returning player (the loading screen ends on the main menu).
    MainGame();
    ~MainGame();

    void Frame() { engine.Step(engine.fixedStep); }
    // Opens level `n` as the game does and lets one frame show it.
    void OpenLevel(int n);
    // Where the first bar item of the open level sits on screen; the centre of the last slot.
    glm::vec2 BarItem() const;
    glm::vec2 LastSlot() const;

    // The level whose software frame costs most among those that exist, measured once.
    static int HeaviestLevel();

    SettingsStore store;  // memory only
    Engine engine;
    GameController* gc = nullptr;
};

// Sets up a run of the game from the command line: the data folder and settings store, the engine,
// the main scene, then the windowed, headless, screenshot, driver or autoplay mode.
#pragma once

#include "app/CommandLine.h"

class Engine;
struct DriverHooks;

class GameApp {
  public:
    explicit GameApp(CommandLine cmd) : cmd_(std::move(cmd)) {}
    int Run();

    // Builds the main scene (or, when asked, the drawing test scene) into the current engine; false,
    // with an error line, when the main scene is missing or cannot be read.
    static bool BuildMainScene(Engine& engine, bool testScene = false);
    // The hooks that let the driver reach drawing, UI buttons and the game's state.
    static DriverHooks MakeDriverHooks(Engine& engine);
    static bool HasDisplay();

  private:
    CommandLine cmd_;
};

// --autoplay: plays the levels headless through real pointer input (drags from the item bar into
// the slots, taps on the screens' buttons) and prints its progress.
#pragma once

#include <nlohmann/json.hpp>
#include <iosfwd>

#include "app/Driver.h"

class Engine;
class SceneObject;

class Autoplay {
  public:
    explicit Autoplay(Engine& engine);
    // Plays until `maxLevels` levels are won or the game time runs out; returns the exit code.
    int Run(std::ostream& out, int maxLevels = 10, double maxSeconds = 900.0);

  private:
    bool PlayOneMove();
    bool PressAny(std::initializer_list<const char*> handlers);
    nlohmann::json Send(const nlohmann::json& cmd);
    nlohmann::json ScreenOf(SceneObject* o);

    Engine& engine_;
    DriverHooks hooks_;
    Driver driver_;
};

// --autoplay [FROM-TO]: plays levels headless through the solver (real pointer drags into the slots,
// reading only what a player sees) and the screens between them (win screen, next, popups), with a
// progress bar on a terminal and one summary line at the end.
#pragma once

#include <iosfwd>
#include <nlohmann/json.hpp>
#include <optional>

#include "app/Driver.h"
#include "app/SoakInput.h"
#include "tools/solver/LevelRange.h"

class Engine;

class Autoplay {
  public:
    // Game time a run may take unless --seconds says otherwise.
    static constexpr double kDefaultSeconds = 7200.0;

    explicit Autoplay(Engine& engine);
    // Plays the levels of `range` (every level there is when none) or until the game time runs out;
    // 0 when every one was won.
    int Run(std::ostream& out, std::optional<LevelRange> range = std::nullopt,
            double maxSeconds = kDefaultSeconds);
    // Plays the levels `runs` times in this one game, with SoakInput's seeded extra input after every
    // won level, and after each run a line of the heap in use and the resident memory; 0 when every
    // level of every run was won.
    int Soak(std::ostream& out, int runs, uint64_t seed, std::optional<LevelRange> range = std::nullopt);

  private:
    // Brings level `n` onto the board through the screens, or opens it directly when the game's own
    // way leads elsewhere; false while a screen is still on its way.
    bool Reach(int n);
    bool PressAny(std::initializer_list<const char*> handlers);
    nlohmann::json Send(const nlohmann::json& cmd);

    Engine& engine_;
    DriverHooks hooks_;
    Driver driver_;
    SoakInput* soak_ = nullptr;
};

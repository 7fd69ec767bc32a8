// The captions of Scenes/Main.json: every level that ships has one of its own (no two levels share
// one), and it fits the gameplay screen's caption box on one line at the game's font, shrunk no further
// than the caption's smallest size, in English and in every catalog that translates it.
#pragma once

#include <vector>

#include <nlohmann/json.hpp>

#include "game/check/LevelCheck.h"

class CaptionCheck {
  public:
    static constexpr const char* kSceneFile = "Scenes/Main.json";
    // `scene` is that file parsed; `levels` the level numbers that ship.
    static void Check(const nlohmann::json& scene, const std::vector<int>& levels,
                      std::vector<LevelCheck::Problem>& out);
};

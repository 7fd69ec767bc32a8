// The game's state as the driver reports it, and the rewarded video the driver may finish.
#pragma once

#include <nlohmann/json.hpp>

class GameState {
  public:
    // currentUI, level, coins, hints, skips, open (visible screens and popups), fading.
    static nlohmann::json Describe();
    // False when no rewarded video is being shown.
    static bool FinishRewardedVideo(bool complete);
};

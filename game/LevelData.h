// One level's place in the list and its state. The state is read from the settings store on first use
// and written through at once, so progress survives a crash between two levels.
#pragma once

#include <string>

#include "game/LevelState.h"

class LevelData {
  public:
    int id = 0;                           // 0-based: level number minus 1
    LevelState state = LevelState::Null;  // cache; Null until first read

    explicit LevelData(int id) : id(id) {}

    // The cached value, or the stored one (default Lock) when nothing was read yet.
    LevelState State();
    void SetState(LevelState value);

    // "LevelStatusKey" followed by the 0-based index.
    static std::string KeyOf(int id);
};

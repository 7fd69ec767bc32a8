// Stars for a level won on the board: 3 in at most the fewest drags a win takes, 2 in at most twice
// that, else 1. The best a level ever earned is kept, under keys of the stars' own ("slotfit.stars."
// followed by the level number), so nothing else of the stored progress changes with them.
#pragma once

#include <string>

class LevelStars {
  public:
    static constexpr int kMost = 3;

    // The stars a win in `drags` earns; `fewest` is the level's stored fewest (Level.fewestDrags).
    static int For(int drags, int fewest);
    // The best stored for `level`; 0 when it was never won on the board.
    static int Best(int level);
    // Keeps `stars` for `level` when they beat the best; false when a write did not reach the file.
    static bool Keep(int level, int stars);

    static std::string KeyOf(int level);
};

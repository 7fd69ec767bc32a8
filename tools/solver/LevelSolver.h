// Plays the loaded level through the real board with pointer input only, as a player would.
//
// It reads only what a player sees: the item bar (which item each button shows, whether its icon is
// there), the slots (where they are, which item each holds, whether a slot is still there), whether the
// board is busy with an animation, the hint hand, and the win. It never reads a slot's target.
//
// The board gives no per-slot answer on a plain placement: a right and a wrong item both show a pose.
// So a slot counts as solved only when the player can see it: the level is won, or the slot went away
// after a placement (its item turned into the next one). Exploring therefore tries whole placements of
// the bar items over the open slots, one drag at a time, until the level is won; following hints drags
// what the hint hand shows, from where it presses to where it travels.
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

class Engine;
class Level;
class ItemInGame;
class ItemInGameSlot;

enum class SolveMode { Explore, Hints };

struct SolveResult {
    bool won = false;
    int moves = 0;           // drags made
    int taps = 0;            // taps made (the hint button, a video badge, the tap-to-play overlay)
    int fewest = 0;          // drags the shortest win needs, from the level's data
    double gameSeconds = 0;  // game time the play took
    std::string error;       // why it stopped without a win
};

class LevelSolver {
  public:
    explicit LevelSolver(Engine& engine) : engine_(engine) {}

    // Plays GameController's current level until it is won or `maxMoves` drags are spent.
    SolveResult Solve(SolveMode mode, int maxMoves = 20000);

    // Drags the shortest win needs: one per slot (an item that turns into another still needs its own
    // drag, and so does the item it turns into, into its own slot); a level whose only slot is the
    // special one needs one. Computed from the level's data, for the report.
    static int FewestMoves(const Level& level);

  private:
    struct View {
        std::vector<ItemInGameSlot*> slots;   // open slots, in the level's order
        std::vector<ItemInGame*> bar;         // items whose button shows them, in bar order
        ItemInGame* lockedSpecial = nullptr;  // the special item behind its video badge
    };

    Level* Board() const;
    // Steps frames until the board takes input again (or is won); false when it never does.
    bool Settle(double limit = 5.0);
    View Read(const Level& level) const;
    // Place of an item's button in the bar.
    int BarIndex(const ItemInGame* item) const;
    // A drag of `item` from where the player sees it (bar button or slot) to `slot`.
    void DragTo(ItemInGame* item, ItemInGameSlot* slot, const View& view, SolveResult& result);
    void Gesture(glm::vec2 from, glm::vec2 to);
    void Tap(glm::vec2 at);
    // Taps the active button bound to Type.Method; false when none is.
    bool TapButton(const char* type, const char* method);

    SolveResult Explore(int maxMoves);
    SolveResult FollowHints(int maxMoves);

    Engine& engine_;
    int taps_ = 0;
    double nextOverlayTap_ = 0.0;
};

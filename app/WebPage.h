// What the browser page (and its test) may ask the running game from JavaScript: the game's state, and
// where a player would put a finger next on the current level. Plain C functions, exported by the web
// build's link; the native build has them too and never calls them.
#pragma once

#include <string>

class WebPage {
  public:
    // GameState::Describe as JSON text.
    static std::string State();
    // The next gestures for the current level, in design pixels: {"size": [w, h], "taps": [[x, y]...],
    // "drags": [[fromX, fromY, toX, toY]...]}. Taps are overlays to close first; each drag takes an open
    // slot's own item from its bar button to the slot. Empty lists when no level is being played.
    // "buttons" names every shown button's centre by what it calls ("MainMenu.OnClickSetting": [x, y]).
    static std::string Moves();
};

extern "C" {
// Both answers stay valid until the next call of either.
const char* slotfit_state();
const char* slotfit_moves();
}

// The game in this process, headless on the fixed step, for playing levels from code (the solver's
// command line, the contact sheet, tests): the main scene, its loading screen run through, then any
// level opened directly and played through the real board.
#pragma once

class Engine;
class Level;

class PlaySession {
  public:
    // The engine must be current and a settings store open; builds the main scene into it.
    explicit PlaySession(Engine& engine);

    // The main scene is there and its loading screen has finished.
    bool Started() const { return started_; }
    // Opens level `n` as the current level with the gameplay screen over it, whatever screen was
    // up, and runs its first frames; the board, or none (and an error line).
    Level* Open(int n) { return OpenLevel(engine_, n); }
    // The same in any engine running the main scene.
    static Level* OpenLevel(Engine& engine, int n);
    // Steps an engine running the main scene until its loading screen has finished; false past `limit`.
    static bool WaitUntilStarted(Engine& engine, double limit = 15.0);
    static bool WaitForWinPicture(Engine& engine, double limit = 6.0);
    // Steps until the level's win pictures have faded in (the win screen comes a moment later).
    bool WaitForWinPicture(double limit = 6.0) { return WaitForWinPicture(engine_, limit); }
    // Steps until the win screen is open.
    bool WaitForWinScreen(double limit = 8.0);

  private:
    Engine& engine_;
    bool started_ = false;
};

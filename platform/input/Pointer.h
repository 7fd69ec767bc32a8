// The one pointer of the game: the mouse and the first touch, in design pixels (a 1080 x 1920 frame,
// origin top left, y down). Backends, the driver and tests queue raw presses, moves and releases; the
// input phase of the next frame turns them into this frame's went-down / held / went-up flags.
#pragma once

#include <glm/glm.hpp>

class Engine;

struct PointerState {
    bool down = false;  // went down this frame
    bool held = false;  // is pressed now (the down frame included, the up frame not)
    bool up = false;    // went up this frame
    glm::vec2 position{0.0f};
};

class Pointer {
  public:
    // This frame's state.
    static const PointerState& State();
    // Replaces the state as it is now and for the next frame's input phase, which keeps it as given
    // (for backends that compute the flags themselves, and tests). Queued events wait one frame more.
    static void Set(const PointerState& state);

    // Queued events; each takes effect at the next input phase. Main thread; the queue itself is locked,
    // so a backend thread may also queue.
    static void Press(float x, float y);
    static void Move(float x, float y);
    static void Release(float x, float y);
    // A press and a release at one point: down next frame, up the frame after.
    static void Tap(float x, float y);

    // Forgets the state and every queued event.
    static void Reset();
    // Number of events still waiting.
    static size_t PendingEvents();

    // The input phase: applies queued events to the state. Called by InputSystem::OnInput.
    static void BeginFrame();

  private:
    // Makes sure the current engine has an input phase that drains the queue.
    static void EnsureSystem();
};

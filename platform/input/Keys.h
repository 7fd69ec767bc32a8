// The few keys the game listens to, as went-down-this-frame flags. Backends, the driver and tests
// queue presses; the input phase of the next frame turns each into one frame's flag (one key press a
// frame per key: a second press of the same key waits for the next frame). Like the pointer, the keys
// belong to the running engine.
#pragma once

#include <cstdint>

enum class Key : uint8_t {
    Back,  // Escape on a keyboard, the back button of a phone
};

class Keys {
  public:
    // Queued; takes effect at the next input phase. Main thread.
    static void Press(Key key);
    // Went down this frame.
    static bool WentDown(Key key);

    // Forgets the flags and every queued press.
    static void Reset();
    // The input phase (InputSystem::OnInput).
    static void BeginFrame();
};

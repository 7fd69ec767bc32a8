// The input phase of the frame: drains the pointer's and the keys' queues into this frame's state.
#pragma once

#include "platform/scene/Engine.h"

class InputSystem : public EngineSystem {
  public:
    InputSystem();
    // The pointer belongs to one engine at a time; a new engine starts with a released pointer.
    ~InputSystem() override;

    // The engine's input system, added when missing.
    static InputSystem& Ensure(Engine& engine);

    void OnInput() override;
};

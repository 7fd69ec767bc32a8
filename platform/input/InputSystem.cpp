/*
 * Clears the pointer and the keys when the system is made and again when it goes, and advances
 * both on each input phase.
 */
#include "platform/input/InputSystem.h"

#include "platform/input/Keys.h"
#include "platform/input/Pointer.h"

InputSystem::InputSystem() {
    Pointer::Reset();
    Keys::Reset();
}

InputSystem::~InputSystem() {
    Pointer::Reset();
    Keys::Reset();
}

InputSystem& InputSystem::Ensure(Engine& engine) {
    if (auto* s = engine.GetSystem<InputSystem>()) return *s;
    return engine.AddSystem<InputSystem>();
}

void InputSystem::OnInput() {
    Pointer::BeginFrame();
    Keys::BeginFrame();
}

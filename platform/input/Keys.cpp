/*
 * Counts queued presses per key and turns at most one of them into a flag at each input phase.
 */
#include "platform/input/Keys.h"

#include <array>

#include "platform/input/InputSystem.h"
#include "platform/run/RunState.h"
#include "platform/scene/Engine.h"

namespace {

constexpr size_t kKeyCount = 1;

struct KeyData {
    std::array<int, kKeyCount> queued{};
    std::array<bool, kKeyCount> down{};
};

KeyData& RunKeyData() {
    return CurrentRun<KeyData>();
}

size_t Index(Key key) {
    return size_t(key) < kKeyCount ? size_t(key) : 0;
}

}  // namespace

void Keys::Press(Key key) {
    // Comes before the count: making an InputSystem resets the keys and would wipe a press already
    // queued.
    if (Engine* e = Engine::Current()) InputSystem::Ensure(*e);
    ++RunKeyData().queued[Index(key)];
}

bool Keys::WentDown(Key key) {
    return RunKeyData().down[Index(key)];
}

void Keys::Reset() {
    RunKeyData() = KeyData{};
}

void Keys::BeginFrame() {
    KeyData& d = RunKeyData();
    for (size_t i = 0; i < kKeyCount; ++i) {
        // Two queued presses give true, true, then false over three phases.
        d.down[i] = d.queued[i] > 0;
        if (d.queued[i] > 0) --d.queued[i];
    }
}

#include "platform/input/Pointer.h"

#include <deque>
#include <mutex>

#include "platform/input/InputSystem.h"
#include "platform/run/RunState.h"

namespace {

enum class EventKind { Press, Move, Release };

struct Event {
    EventKind kind;
    glm::vec2 position;
};

struct PointerData {
    PointerState state;
    bool pressed = false;   // the raw button, as the events so far leave it
    bool keepNext = false;  // Set() fixed the next frame's state
    std::deque<Event> queue;
    std::mutex mutex;
};

PointerData& RunPointerData() {
    return CurrentRun<PointerData>();
}

void Queue(EventKind kind, float x, float y) {
    PointerData& d = RunPointerData();
    std::lock_guard lock(d.mutex);
    d.queue.push_back({kind, {x, y}});
}

}  // namespace

const PointerState& Pointer::State() {
    return RunPointerData().state;
}

void Pointer::Set(const PointerState& state) {
    EnsureSystem();
    PointerData& d = RunPointerData();
    std::lock_guard lock(d.mutex);
    d.state = state;
    d.pressed = state.held || (state.down && !state.up);
    d.keepNext = true;
}

void Pointer::Press(float x, float y) {
    EnsureSystem();
    Queue(EventKind::Press, x, y);
}

void Pointer::Move(float x, float y) {
    EnsureSystem();
    Queue(EventKind::Move, x, y);
}

void Pointer::Release(float x, float y) {
    EnsureSystem();
    Queue(EventKind::Release, x, y);
}

void Pointer::Tap(float x, float y) {
    Press(x, y);
    Release(x, y);
}

void Pointer::Reset() {
    PointerData& d = RunPointerData();
    std::lock_guard lock(d.mutex);
    d.state = PointerState{};
    d.pressed = false;
    d.keepNext = false;
    d.queue.clear();
}

size_t Pointer::PendingEvents() {
    PointerData& d = RunPointerData();
    std::lock_guard lock(d.mutex);
    return d.queue.size();
}

void Pointer::BeginFrame() {
    PointerData& d = RunPointerData();
    std::lock_guard lock(d.mutex);
    if (d.keepNext) {
        d.keepNext = false;
        return;
    }
    PointerState& s = d.state;
    s.down = s.up = false;
    // Events apply in order until one would undo an edge of this frame: that one waits for the next
    // frame, so a press and release queued together still show as a down frame and then an up frame.
    while (!d.queue.empty()) {
        const Event e = d.queue.front();
        if (e.kind == EventKind::Press && !d.pressed) {
            if (s.up) break;
            d.pressed = true;
            s.down = true;
        } else if (e.kind == EventKind::Release && d.pressed) {
            if (s.down) break;
            d.pressed = false;
            s.up = true;
        }
        // A press while pressed or a release while released only moves the pointer.
        s.position = e.position;
        d.queue.pop_front();
    }
    s.held = d.pressed;
}

void Pointer::EnsureSystem() {
    if (Engine* e = Engine::Current()) InputSystem::Ensure(*e);
}

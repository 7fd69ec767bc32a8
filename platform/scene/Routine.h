// Routines: C++20 coroutines owned by a component, resumed once per frame after Update.
//   Routine Blink() { while (true) { co_await WaitSeconds(0.5f); ... } }
//   StartRoutine(Blink());
// A routine runs at once up to its first wait. All routines of an object stop when the object is
// deactivated or destroyed; disabling the component alone does not stop them.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

class Component;
struct RoutinePromise;

// The waits a routine can await.
struct NextFrame {};
struct WaitSeconds {
    float seconds;
};
struct WaitSecondsUnscaled {
    float seconds;
};
struct WaitUntil {
    std::function<bool()> predicate;
};

enum class RoutineWait : uint8_t { None, NextFrame, Seconds, SecondsUnscaled, Until };

struct RoutineWaitAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const noexcept {}
    void await_resume() const noexcept {}
};

struct RoutinePromise {
    RoutineWait wait = RoutineWait::None;
    long waitFrame = 0;  // frame in which the wait began; a wait never ends in that frame
    double resumeAt = 0.0;
    std::function<bool()> predicate;
    Component* owner = nullptr;
    std::shared_ptr<struct RoutineState> state;
    bool running = false;

    class Routine get_return_object();
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { exception = std::current_exception(); }

    RoutineWaitAwaiter await_transform(NextFrame);
    RoutineWaitAwaiter await_transform(WaitSeconds w);
    RoutineWaitAwaiter await_transform(WaitSecondsUnscaled w);
    RoutineWaitAwaiter await_transform(WaitUntil w);

    std::exception_ptr exception;
};

// Shared between the scheduler and handles: lets a handle ask whether its routine still runs.
struct RoutineState {
    bool finished = false;
    bool stopped = false;
};

class Routine {
  public:
    using promise_type = RoutinePromise;
    explicit Routine(std::coroutine_handle<RoutinePromise> h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = o.handle_;
            o.handle_ = {};
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }
    std::coroutine_handle<RoutinePromise> Release() {
        auto h = handle_;
        handle_ = {};
        return h;
    }

  private:
    std::coroutine_handle<RoutinePromise> handle_;
};

inline Routine RoutinePromise::get_return_object() {
    return Routine(std::coroutine_handle<RoutinePromise>::from_promise(*this));
}

// What StartRoutine returns; empty when the routine could not start.
class RoutineHandle {
  public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineState> s) : state_(std::move(s)) {}
    bool IsRunning() const { return state_ && !state_->finished && !state_->stopped; }
    bool IsEmpty() const { return !state_; }
    const std::shared_ptr<RoutineState>& State() const { return state_; }

  private:
    std::shared_ptr<RoutineState> state_;
};

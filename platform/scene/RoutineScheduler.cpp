/*
 * Drives coroutines from one wait to the next. A co_await in a routine records in its promise what
 * it waits for and in which frame; Tick holds that record against the clock or the predicate and
 * resumes what is due. A started routine is listed twice: active_ holds the handle through which
 * it is destroyed, and its owner's routines_ holds a plain pointer to its promise. Stop and
 * StopAll only set a flag in the shared state, so a routine may stop itself while it runs; Compact
 * later unlinks and destroys it.
 */
#include "platform/scene/RoutineScheduler.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/scene/Component.h"
#include "platform/scene/MainThread.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Time.h"

RoutineWaitAwaiter RoutinePromise::await_transform(NextFrame) {
    wait = RoutineWait::NextFrame;
    waitFrame = Time::frameCount;
    return {};
}
// With Time::time at 2.0, a wait of 0.5 sets resumeAt to 2.5, and the first Tick of a later frame
// at or past 2.5 resumes it. A wait of zero still lasts until a later frame.
RoutineWaitAwaiter RoutinePromise::await_transform(WaitSeconds w) {
    wait = RoutineWait::Seconds;
    waitFrame = Time::frameCount;
    resumeAt = Time::time + double(w.seconds);
    return {};
}
RoutineWaitAwaiter RoutinePromise::await_transform(WaitSecondsUnscaled w) {
    wait = RoutineWait::SecondsUnscaled;
    waitFrame = Time::frameCount;
    resumeAt = Time::unscaledTime + double(w.seconds);
    return {};
}
RoutineWaitAwaiter RoutinePromise::await_transform(WaitUntil w) {
    wait = RoutineWait::Until;
    waitFrame = Time::frameCount;
    predicate = std::move(w.predicate);
    return {};
}

RoutineScheduler::~RoutineScheduler() {
    Clear();
}

void RoutineScheduler::Clear() {
    for (auto h : active_) {
        auto& p = h.promise();
        p.state->stopped = true;
        if (p.owner) std::erase(p.owner->routines_, &p);
        h.destroy();
    }
    active_.clear();
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
    SLOTFIT_CHECK_MAIN_THREAD();
    // Takes the coroutine out of the Routine, whose destructor would otherwise destroy it on
    // return.
    auto h = routine.Release();
    if (!h) return {};
    auto& p = h.promise();
    p.owner = owner;
    p.state = std::make_shared<RoutineState>();
    RoutineHandle handle(p.state);
    owner->routines_.push_back(&p);
    active_.push_back(h);
    // Runs at once up to the first wait, as a caller expects.
    if (!Resume(h)) needsCompact_ = true;
    return handle;
}

bool RoutineScheduler::Resume(std::coroutine_handle<RoutinePromise> h) {
    auto& p = h.promise();
    p.running = true;
    h.resume();
    p.running = false;
    if (p.exception) {
        std::string what = "unknown exception";
        try {
            std::rethrow_exception(p.exception);
        } catch (const std::exception& e) {
            what = e.what();
        } catch (...) {
        }
        p.exception = nullptr;
        Log::Errorf("Exception in a routine of {} on {}: {}", p.owner ? p.owner->TypeName() : "?",
                    p.owner && p.owner->sceneObject() ? p.owner->sceneObject()->Path() : "?", what);
        p.state->finished = true;
        return false;
    }
    if (h.done()) {
        p.state->finished = true;
        return false;
    }
    // A routine that was stopped during its own run is suspended at a wait, not done, yet must
    // count as ended.
    return !p.state->stopped;
}

void RoutineScheduler::Stop(Component* owner, const RoutineHandle& handle) {
    if (!handle.State()) return;
    for (RoutinePromise* p : owner->routines_)
        if (p->state == handle.State()) {
            p->state->stopped = true;
            needsCompact_ = true;
        }
}

void RoutineScheduler::StopAll(Component* owner) {
    for (RoutinePromise* p : owner->routines_) p->state->stopped = true;
    if (!owner->routines_.empty()) needsCompact_ = true;
}

void RoutineScheduler::Tick() {
    const long frame = Time::frameCount;
    const size_t n = active_.size();  // routines started during this pass wait for the next frame
    // Goes by index and copies the handle, because a resumed routine may start another and make
    // active_ reallocate.
    for (size_t i = 0; i < n; ++i) {
        auto h = active_[i];
        auto& p = h.promise();
        if (p.state->stopped || p.state->finished) continue;
        // A routine that began its wait in frame 10 is passed over in the Tick of frame 10 and
        // first looked at in frame 11.
        if (p.waitFrame >= frame) continue;
        bool due = false;
        switch (p.wait) {
            case RoutineWait::None:
            case RoutineWait::NextFrame:
                due = true;
                break;
            case RoutineWait::Seconds:
                due = Time::time >= p.resumeAt;
                break;
            case RoutineWait::SecondsUnscaled:
                due = Time::unscaledTime >= p.resumeAt;
                break;
            case RoutineWait::Until:
                // An empty predicate counts as met.
                due = !p.predicate || p.predicate();
                break;
        }
        if (!due) continue;
        p.wait = RoutineWait::None;
        if (!Resume(h)) needsCompact_ = true;
    }
    Compact();
}

void RoutineScheduler::Compact() {
    if (!needsCompact_) return;
    needsCompact_ = false;
    auto keep = std::remove_if(active_.begin(), active_.end(), [](std::coroutine_handle<RoutinePromise> h) {
        auto& p = h.promise();
        if (p.running) return false;  // still on the stack: dropped on a later pass
        if (!p.state->stopped && !p.state->finished) return false;
        // Unlinked before the destroy, since the promise lives inside the coroutine and the
        // owner's pointer would dangle.
        if (p.owner) std::erase(p.owner->routines_, &p);
        h.destroy();
        return true;
    });
    active_.erase(keep, active_.end());
}

// Resumes the routines whose wait is over, once per frame, in the order they were started.
#pragma once

#include <coroutine>
#include <vector>

#include "platform/scene/Routine.h"

class RoutineScheduler {
  public:
    ~RoutineScheduler();
    RoutineHandle Start(Component* owner, Routine routine);
    void Stop(Component* owner, const RoutineHandle& handle);
    void StopAll(Component* owner);
    void Tick();
    size_t Count() const { return active_.size(); }
    void Clear();

  private:
    // Runs the routine until its next wait; false when it ended (finished or threw).
    bool Resume(std::coroutine_handle<RoutinePromise> h);
    void Compact();

    std::vector<std::coroutine_handle<RoutinePromise>> active_;
    bool needsCompact_ = false;
};

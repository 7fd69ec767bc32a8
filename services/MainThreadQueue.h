// Work handed to the main thread by callbacks that may come from an SDK's own thread. The lock is
// held only to add or take one action; the actions run outside it, oldest first, and one queued
// while the queue drains runs in the same drain.
#pragma once

#include <deque>
#include <functional>
#include <mutex>

namespace TALVORN {

class MainThreadQueue {
  public:
    void Enqueue(std::function<void()> action) {
        std::lock_guard lock(mutex_);
        actions_.push_back(std::move(action));
    }
    // Queues a run of the action `slot` holds when the queue drains: taken out of the slot and the
    // slot cleared first, so an action (a reward) runs once even when it queues another.
    void EnqueueOnce(std::function<void()>& slot) {
        Enqueue([&slot] {
            std::function<void()> action = std::move(slot);
            slot = nullptr;
            if (action) action();
        });
    }
    void Drain() {
        for (;;) {
            std::function<void()> next;
            {
                std::lock_guard lock(mutex_);
                if (actions_.empty()) return;
                next = std::move(actions_.front());
                actions_.pop_front();
            }
            if (next) next();
        }
    }
    bool Empty() const {
        std::lock_guard lock(mutex_);
        return actions_.empty();
    }

  private:
    mutable std::mutex mutex_;
    std::deque<std::function<void()>> actions_;
};

}  // namespace TALVORN

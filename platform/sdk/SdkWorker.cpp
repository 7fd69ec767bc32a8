/*
 * Moves jobs from a schedule kept on the game clock to one worker thread, and takes actions back
 * through a main-thread queue. After fills the schedule; Tick moves what is due into handed_,
 * wakes Loop and blocks until Loop has emptied it. One mutex guards schedule, queue and flags,
 * while the inbox has its own.
 */
#include "platform/sdk/SdkWorker.h"

#include <algorithm>

#include "platform/log/Log.h"

void SdkInbox::Post(std::function<void()> action) {
    std::lock_guard lock(mutex_);
    actions_.push_back(std::move(action));
}

void SdkInbox::Drain() {
    for (;;) {
        std::function<void()> next;
        {
            // Held just for the take: the action runs unlocked, so it can Post without
            // deadlocking.
            std::lock_guard lock(mutex_);
            if (actions_.empty()) return;
            next = std::move(actions_.front());
            actions_.pop_front();
        }
        if (next) next();
    }
}

// thread_ is the last member declared, so the mutex, conditions and queues exist before Loop
// touches them.
SdkWorker::SdkWorker() : thread_([this] { Loop(); }) {}

SdkWorker::~SdkWorker() {
    Stop();
}

void SdkWorker::After(double delay, std::function<void()> job) {
    std::lock_guard lock(mutex_);
    if (stop_) return;
    // The delay counts from the last Tick's time: at now_ 1.0, a delay of 0.5 is due at 1.5, and
    // Tick(1.5) runs it. A job asking for a delay of 0 runs in the next Tick.
    scheduled_.push_back({now_ + std::max(0.0, delay), seq_++, std::move(job)});
}

void SdkWorker::Tick(double now) {
    std::unique_lock lock(mutex_);
    now_ = now;
    std::vector<Job> due;
    auto split = std::stable_partition(scheduled_.begin(), scheduled_.end(),
                                       [now](const Job& j) { return j.due > now; });
    due.assign(std::make_move_iterator(split), std::make_move_iterator(scheduled_.end()));
    scheduled_.erase(split, scheduled_.end());
    if (due.empty()) return;
    // Equal due times run in the order they were asked for, by seq.
    std::sort(due.begin(), due.end(),
              [](const Job& a, const Job& b) { return a.due != b.due ? a.due < b.due : a.seq < b.seq; });
    for (Job& j : due) handed_.push_back(std::move(j.fn));
    wake_.notify_one();
    // The jobs are short (a transfer is polled, never waited for): the frame waits for them, so what
    // they post is drained in this frame and runs repeat.
    idle_.wait(lock, [this] { return (handed_.empty() && !running_) || stop_; });
}

void SdkWorker::Flush() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return (handed_.empty() && !running_) || stop_; });
}

void SdkWorker::Stop() {
    std::vector<Job> dropped;  // destroyed outside the lock: a job may hold a transfer to join
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
        dropped.swap(scheduled_);
    }
    wake_.notify_one();
    if (thread_.joinable()) thread_.join();
    idle_.notify_all();
}

void SdkWorker::Loop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !handed_.empty(); });
        if (stop_) {
            handed_.clear();
            return;
        }
        std::function<void()> job = std::move(handed_.front());
        handed_.pop_front();
        running_ = true;
        // Unlocked so that the job can call After; running_ keeps Tick waiting although handed_
        // may already be empty.
        lock.unlock();
        try {
            if (job) job();
        } catch (const std::exception& e) {
            Log::Errorf("A service job failed: {}", e.what());
        }
        lock.lock();
        running_ = false;
        if (handed_.empty()) idle_.notify_all();
    }
}

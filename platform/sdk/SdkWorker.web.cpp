// The browser's form: the page has no threads, so Tick runs the due jobs itself, in the order the
// thread would, and what they post is drained in the same frame as on the desktop.
#include <algorithm>

#include "platform/log/Log.h"
#include "platform/sdk/SdkWorker.h"

void SdkInbox::Post(std::function<void()> action) {
    actions_.push_back(std::move(action));
}

void SdkInbox::Drain() {
    while (!actions_.empty()) {
        std::function<void()> next = std::move(actions_.front());
        actions_.pop_front();
        if (next) next();
    }
}

SdkWorker::SdkWorker() = default;

SdkWorker::~SdkWorker() {
    Stop();
}

void SdkWorker::After(double delay, std::function<void()> job) {
    if (stop_) return;
    scheduled_.push_back({now_ + std::max(0.0, delay), seq_++, std::move(job)});
}

void SdkWorker::Tick(double now) {
    now_ = now;
    auto split = std::stable_partition(scheduled_.begin(), scheduled_.end(),
                                       [now](const Job& j) { return j.due > now; });
    std::vector<Job> due(std::make_move_iterator(split), std::make_move_iterator(scheduled_.end()));
    scheduled_.erase(split, scheduled_.end());
    std::sort(due.begin(), due.end(),
              [](const Job& a, const Job& b) { return a.due != b.due ? a.due < b.due : a.seq < b.seq; });
    for (Job& j : due) {
        if (stop_) return;
        try {
            if (j.fn) j.fn();
        } catch (const std::exception& e) {
            Log::Errorf("A service job failed: {}", e.what());
        }
    }
}

void SdkWorker::Flush() {}

void SdkWorker::Stop() {
    stop_ = true;
    std::vector<Job> dropped;
    dropped.swap(scheduled_);
}

// The ready rewarded ads the mediation adapters report: one entry per network key ("max",
// "ironSource") with the ad's revenue and the game clock when it loaded. Entries are never removed;
// a later load replaces the value in place, so the order is the order of each network's first
// load. Written from SDK threads, so every access takes the lock; the game clock is the main
// thread's, handed over once a frame.
#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace TALVORN {

struct RewardedAdEntry {
    double revenue = 0.0;
    double loadTime = 0.0;  // the clock's own precision, so an age is exact against it
};

class RewardedAdBook {
  public:
    using Entries = std::vector<std::pair<std::string, RewardedAdEntry>>;

    // Enters `key`'s ad at the game clock now.
    void Set(const std::string& key, double revenue) { Set(key, RewardedAdEntry{revenue, clock_.load()}); }
    void Set(const std::string& key, RewardedAdEntry entry) {
        std::lock_guard lock(mutex_);
        for (auto& [k, v] : entries_)
            if (k == key) {
                v = entry;
                return;
            }
        entries_.emplace_back(key, entry);
    }
    Entries Snapshot() const {
        std::lock_guard lock(mutex_);
        return entries_;
    }
    // Copies into `out` (its storage reused), for the per-request choice.
    void CopyTo(Entries& out) const {
        std::lock_guard lock(mutex_);
        out.assign(entries_.begin(), entries_.end());
    }
    bool Find(const std::string& key, RewardedAdEntry& out) const {
        std::lock_guard lock(mutex_);
        for (const auto& [k, v] : entries_)
            if (k == key) {
                out = v;
                return true;
            }
        return false;
    }
    void SetClock(double now) { clock_ = now; }

  private:
    mutable std::mutex mutex_;
    Entries entries_;
    std::atomic<double> clock_{0.0};
};

}  // namespace TALVORN

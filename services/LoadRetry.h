// The ad adapters' back-off after a failed load: 2, 4, 8, 16, 32, then 64 s for every further
// failure in a row; a successful load starts the count again.
#pragma once

#include <algorithm>
#include <atomic>

namespace TALVORN {

class LoadRetry {
  public:
    // Seconds to wait after a failure with `failures` failures before it in a row.
    static double DelayFor(int failures) { return double(1 << std::min(6, failures + 1)); }

    // Counts a failure (any thread); the delay before the next attempt.
    double Fail() { return DelayFor(retryRewardedAttempt++); }
    void Succeed() { retryRewardedAttempt = 0; }
    int Attempts() const { return retryRewardedAttempt; }

    // The timed retry, main thread only: due once the game clock reaches it.
    void Schedule(double now, double delay) { dueAt_ = now + delay; }
    bool TakeDue(double now) {
        if (dueAt_ < 0.0 || now < dueAt_) return false;
        dueAt_ = -1.0;
        return true;
    }
    bool Scheduled() const { return dueAt_ >= 0.0; }

    std::atomic<int> retryRewardedAttempt{0};

  private:
    double dueAt_ = -1.0;
};

}  // namespace TALVORN

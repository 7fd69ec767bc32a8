// The thread behind the simulated analytics, configuration, messaging and social services. Work is
// asked for on the game clock (due after a delay), handed to the thread by the main thread's Tick,
// and what the thread finishes posts its continuations back to a main-thread inbox, run by Drain.
// Jobs must be short: one that waits on something outside (a transfer) polls and asks again.
// Stop (and the destructor) joins the thread after what it was running.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// Actions for the main thread, posted from any thread. The lock is held for one add or take.
class SdkInbox {
  public:
    void Post(std::function<void()> action);
    // Runs what was posted, oldest first; an action posted meanwhile runs in the same drain.
    void Drain();

  private:
    std::mutex mutex_;
    std::deque<std::function<void()>> actions_;
};

class SdkWorker {
  public:
    SdkWorker();
    ~SdkWorker();
    SdkWorker(const SdkWorker&) = delete;
    SdkWorker& operator=(const SdkWorker&) = delete;

    // Any thread: runs `job` on the worker once `delay` seconds of the game clock have passed.
    void After(double delay, std::function<void()> job);
    // Main thread, once a frame (`now`: unscaled game seconds): hands due jobs to the thread and
    // waits until it has run them.
    void Tick(double now);
    // Waits until the thread has run every job handed to it.
    void Flush();
    void Stop();

    const std::shared_ptr<SdkInbox>& Inbox() const { return inbox_; }

  private:
    struct Job {
        double due;
        long seq;
        std::function<void()> fn;
    };
    void Loop();

    std::shared_ptr<SdkInbox> inbox_ = std::make_shared<SdkInbox>();
    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::vector<Job> scheduled_;
    std::deque<std::function<void()>> handed_;
    double now_ = 0.0;
    long seq_ = 0;
    bool running_ = false;  // the thread is inside a job
    bool stop_ = false;
    std::thread thread_;
};

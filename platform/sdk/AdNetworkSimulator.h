// The sdk module (platform/sdk): local stand-ins for the outside services the game talks to. Each
// ad network is one AdNetworkSimulator with the asynchronous shape of a real SDK: starting and
// loading finish later, on the game clock; callbacks come on the simulator's own thread (or on the
// main thread for a network told to raise its events there); loads fill, fail and earn as the
// network's configuration says; a shown ad is a full-screen overlay in the game (ShownVideo), paid
// at its impression and rewarded only when watched to the end.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/scene/Ref.h"
#include "platform/sdk/AdNetworkConfig.h"

class ShownVideo;

struct LoadedAd {
    std::optional<double> revenue;  // expected revenue, when the network reports one
    std::string network;            // the network that filled
    std::string responseInfo;
};

struct AdImpression {
    double revenue = 0.0;
    std::string currency = "USD";
    std::string network;  // the network that served the ad
    std::string adUnit;   // the ad unit identifier
    std::string placement;
    std::string format = "REWARDED";
    std::string instanceName;   // the served line item
    long long valueMicros = 0;  // revenue in millionths of the currency unit
};

// An SDK's error: the name of its kind ("NO_FILL") and what it says. A listener that wants only the
// message may take it as a string.
struct AdError {
    std::string name;
    std::string message;
    operator const std::string&() const { return message; }
};

// The SDK's callbacks; any may be left empty.
struct AdNetworkListener {
    std::function<void(bool ok, const AdError& error)> initialized;
    std::function<void(const std::string& unit, const LoadedAd&)> loaded;
    std::function<void(const std::string& unit, const AdError& error)> loadFailed;
    std::function<void(const std::string& unit)> opened;
    std::function<void(const std::string& unit, const AdError& error)> showFailed;
    std::function<void(const std::string& unit)> rewarded;
    std::function<void(const std::string& unit, const AdImpression&)> paid;
    std::function<void(const std::string& unit, bool watched)> closed;
};

struct SimulatorOptions {
    std::string name;         // also the configuration file's name
    bool ownThread = true;    // false: callbacks are raised on the main thread, from Tick
    bool requiresKey = true;  // starting with an empty key fails
    uint64_t seed = 1;
};

class AdNetworkSimulator {
  public:
    AdNetworkSimulator(SimulatorOptions options, AdNetworkConfig config);
    ~AdNetworkSimulator();
    AdNetworkSimulator(const AdNetworkSimulator&) = delete;
    AdNetworkSimulator& operator=(const AdNetworkSimulator&) = delete;

    const std::string& Name() const { return options_.name; }
    // Before starting: raise every callback on the main thread, from Tick.
    void RaiseEventsOnMainThread() { mainThread_ = true; }
    bool OwnThread() const { return options_.ownThread && !mainThread_; }
    AdNetworkConfig Config() const;
    void SetConfig(const AdNetworkConfig& config);

    // Callable from any thread from here on.
    void SetListener(AdNetworkListener listener);
    void Initialize(const std::string& key);
    bool IsInitialized() const;
    void Load(const std::string& unit);
    bool IsReady(const std::string& unit) const;

    // Main thread: opens the video overlay, or reports a failed show.
    void Show(const std::string& unit, const std::string& placement = "");
    // Main thread: a debugging tool of the network, as a simple overlay with a close button.
    void OpenTool(const std::string& title, std::function<void(const std::string& error)> closed = nullptr);
    void SetPaused(bool paused);
    bool Paused() const;

    // Main thread, once a frame: delivers the callbacks due by `now` (unscaled game seconds).
    void Tick(double now);
    // Waits until every callback handed to the simulator's thread was delivered.
    void Flush();
    // Ends the simulator's thread (after what it is delivering); no callback comes afterwards.
    void Stop();

    // Raises a callback as the SDK would, `delay` seconds from now (tests script odd SDK behaviour).
    void Raise(std::function<void(const AdNetworkListener&)> event, double delay = 0.0);

    // Reported by the overlay.
    void VideoFinished();
    void VideoClosed(bool watched);
    ShownVideo* Video() const { return video_.Get(); }

    // The game-clock times of the load requests so far.
    std::vector<double> LoadRequestTimes() const;

  private:
    struct Pending {
        double due;
        long seq;
        std::function<void(const AdNetworkListener&)> fn;
    };
    void ScheduleLocked(double delay, std::function<void(const AdNetworkListener&)> fn);
    void Deliver(std::vector<Pending>& batch);
    void WorkerLoop();

    const SimulatorOptions options_;
    std::atomic<bool> mainThread_{false};
    mutable std::mutex mutex_;
    AdNetworkConfig config_;
    std::shared_ptr<const AdNetworkListener> listener_;
    std::vector<Pending> pending_;
    long seq_ = 0;
    double now_ = 0.0;
    std::mt19937_64 rng_;
    bool initialized_ = false;
    bool initializing_ = false;
    bool paused_ = false;
    bool showing_ = false;
    std::string loading_;    // unit being loaded
    std::string readyUnit_;  // unit with a loaded ad
    LoadedAd readyAd_;
    std::string shownUnit_, shownPlacement_;
    LoadedAd shownAd_;
    int loadsDone_ = 0, showsDone_ = 0;
    std::vector<double> loadTimes_;
    Ref<ShownVideo> video_;  // main thread only

    // The simulator's own thread.
    std::mutex workMutex_;
    std::condition_variable workCv_, doneCv_;
    std::vector<Pending> work_;
    long submitted_ = 0, delivered_ = 0;
    bool stop_ = false;
    std::thread worker_;
};

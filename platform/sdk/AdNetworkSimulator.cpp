/*
 * Plays an ad network on the game clock: requests queue callbacks with a due time, and Tick takes
 * those that have come due and runs them itself or hands them to the worker thread. One mutex
 * guards the ad state and the pending queue, another the worker's queue and counters. Callbacks
 * run with neither held, so a listener may call Load again from inside one. An ad passes through
 * Initialize, Load and Show, after which the overlay reports back through VideoFinished and
 * VideoClosed.
 */
#include "platform/sdk/AdNetworkSimulator.h"

#include <algorithm>
#include <cmath>

#include "platform/log/Log.h"
#include "platform/run/Platform.h"
#include "platform/scene/Component.h"
#include "platform/sdk/SdkToolOverlay.h"
#include "platform/sdk/ShownVideo.h"

AdNetworkSimulator::AdNetworkSimulator(SimulatorOptions options, AdNetworkConfig config)
    : options_(std::move(options)),
      config_(std::move(config)),
      listener_(std::make_shared<AdNetworkListener>()),
      rng_(options_.seed) {
    // Without threads (the browser) every callback is raised from Tick on the main thread.
    if (!Platform::kThreads) mainThread_ = true;
    // Started last, when the members the loop uses are already built.
    if (options_.ownThread && Platform::kThreads) worker_ = std::thread([this] { WorkerLoop(); });
}

AdNetworkSimulator::~AdNetworkSimulator() {
    // The worker must end first, as its callbacks use this object's members.
    Stop();
    if (ShownVideo* video = video_.Get()) {
        video->Detach();
        Destroy(video->sceneObject());
    }
}

AdNetworkConfig AdNetworkSimulator::Config() const {
    std::lock_guard lock(mutex_);
    return config_;
}

void AdNetworkSimulator::SetConfig(const AdNetworkConfig& config) {
    std::lock_guard lock(mutex_);
    config_ = config;
}

void AdNetworkSimulator::SetListener(AdNetworkListener listener) {
    // Delivery holds its own reference to the listener, so replacing it here does not destroy one
    // whose callback is still running.
    auto next = std::make_shared<const AdNetworkListener>(std::move(listener));
    std::lock_guard lock(mutex_);
    listener_ = std::move(next);
}

void AdNetworkSimulator::ScheduleLocked(double delay, std::function<void(const AdNetworkListener&)> fn) {
    // The caller must hold mutex_. Time counts from the last Tick: with now_ at 10.0, a delay of
    // 0.5 falls due at 10.5, and a negative delay counts as 0. The sequence number keeps calls
    // with equal times in order.
    pending_.push_back(Pending{now_ + std::max(0.0, delay), seq_++, std::move(fn)});
}

void AdNetworkSimulator::Raise(std::function<void(const AdNetworkListener&)> event, double delay) {
    std::lock_guard lock(mutex_);
    ScheduleLocked(delay, std::move(event));
}

void AdNetworkSimulator::Initialize(const std::string& key) {
    std::lock_guard lock(mutex_);
    // A repeated call while starting or started is ignored without a callback; after a failed
    // start both flags are false, so another try is allowed.
    if (initialized_ || initializing_) return;
    initializing_ = true;
    const bool fails = config_.initFails || (options_.requiresKey && key.empty());
    AdError error;
    if (config_.initFails)
        error = {"INTERNAL_ERROR", "initialisation refused by the network"};
    else if (fails)
        error = {"INVALID_ARGUMENT", "no key given"};
    ScheduleLocked(config_.initSeconds, [this, fails, error](const AdNetworkListener& l) {
        {
            // The lock ends before the listener is called: mutex_ is not recursive, and a listener
            // asking IsInitialized would otherwise block itself.
            std::lock_guard lock(mutex_);
            initializing_ = false;
            initialized_ = !fails;
        }
        if (l.initialized) l.initialized(!fails, error);
    });
}

bool AdNetworkSimulator::IsInitialized() const {
    std::lock_guard lock(mutex_);
    return initialized_;
}

void AdNetworkSimulator::Load(const std::string& unit) {
    std::lock_guard lock(mutex_);
    // Recorded ahead of the checks, so refused and ignored requests are listed too.
    loadTimes_.push_back(now_);
    // The checks run in order and the first match decides. The fill draw lies in [0, 1), so a
    // fillRate of 1 fills and 0 does not.
    AdError error;
    if (!initialized_)
        error = {"NOT_INITIALIZED", "the network is not started"};
    else if (unit.empty())
        error = {"INVALID_ARGUMENT", "no ad unit given"};
    else if (!loading_.empty())
        return;  // one load at a time, as the networks do
    else if (loadsDone_ < int(config_.loadFailures.size()))
        error = {"NO_FILL", config_.loadFailures[loadsDone_]};
    else if (std::uniform_real_distribution<float>(0.0f, 1.0f)(rng_) >= config_.fillRate)
        error = {"NO_FILL", "No fill"};
    ++loadsDone_;
    if (!error.name.empty()) {
        // A request refused for no start or no unit never takes the loading slot, so its callback
        // must not clear it: Load("") during a load of "A" leaves that load in place.
        const bool tracked = initialized_ && !unit.empty();
        if (tracked) loading_ = unit;
        ScheduleLocked(config_.loadSeconds, [this, unit, error, tracked](const AdNetworkListener& l) {
            if (tracked) {
                std::lock_guard lock(mutex_);
                loading_.clear();
            }
            if (l.loadFailed) l.loadFailed(unit, error);
        });
        return;
    }
    loading_ = unit;
    LoadedAd ad;
    if (config_.revenue) {
        const double u = std::uniform_real_distribution<double>(-1.0, 1.0)(rng_);
        // With u in [-1, 1), revenue 0.01 and spread 0.5, a draw of 0.4 gives 0.012 and a draw of
        // -1 gives 0.005.
        ad.revenue = *config_.revenue * (1.0 + config_.revenueSpread * u);
    }
    ad.network = config_.adSource;
    ad.responseInfo =
        "{ \"network\": \"" + config_.adSource + "\", \"fill\": " + std::to_string(loadsDone_) + " }";
    ScheduleLocked(config_.loadSeconds, [this, unit, ad](const AdNetworkListener& l) {
        {
            // The ad becomes ready at delivery, not at the request, and before the listener hears
            // of it, so a handler can already find it ready.
            std::lock_guard lock(mutex_);
            loading_.clear();
            readyUnit_ = unit;
            readyAd_ = ad;
        }
        if (l.loaded) l.loaded(unit, ad);
    });
}

bool AdNetworkSimulator::IsReady(const std::string& unit) const {
    std::lock_guard lock(mutex_);
    // readyUnit_ is empty when no ad is loaded, so without the first test an empty unit would
    // match it.
    return !unit.empty() && readyUnit_ == unit && !showing_;
}

void AdNetworkSimulator::Show(const std::string& unit, const std::string& placement) {
    std::unique_lock lock(mutex_);
    const bool scriptedFailure = showsDone_ < config_.showFailures;
    // Every attempt counts, even one refused for another reason, so showFailures covers the first
    // attempts rather than the first ads.
    ++showsDone_;
    AdError error;
    if (showing_)
        error = {"ALREADY_SHOWING", "an ad is already showing"};
    else if (unit.empty() || readyUnit_ != unit)
        error = {"NOT_READY", "no ad is ready"};
    else if (scriptedFailure)
        error = {"VIDEO_PLAYER_ERROR", "the ad could not be displayed"};
    if (!error.name.empty()) {
        // The ready ad is left in place, so a failed show can be tried again without a new load.
        ScheduleLocked(0.0, [unit, error](const AdNetworkListener& l) {
            if (l.showFailed) l.showFailed(unit, error);
        });
        return;
    }
    showing_ = true;
    shownUnit_ = unit;
    shownPlacement_ = placement;
    shownAd_ = readyAd_;
    // Showing uses the ad up; the next show needs another load.
    readyUnit_.clear();
    const double seconds = config_.videoSeconds;
    AdImpression impression;
    impression.revenue = shownAd_.revenue.value_or(0.0);
    impression.currency = config_.currency;
    impression.network = config_.adSource;
    impression.adUnit = unit;
    impression.placement = placement.empty() ? "DefaultRewardedVideo" : placement;
    impression.instanceName = config_.adSource + " rewarded";
    // Rounded to the nearest millionth: 0.01 becomes 10000. An ad without reported revenue gives
    // 0.
    impression.valueMicros = std::llround(impression.revenue * 1e6);
    // Both calls share one entry, so opened comes before paid with no other callback between them.
    ScheduleLocked(0.0, [unit, impression](const AdNetworkListener& l) {
        if (l.opened) l.opened(unit);
        if (l.paid) l.paid(unit, impression);
    });
    const std::string title = options_.name;
    lock.unlock();
    // The overlay is a scene object: made here, on the main thread, outside the lock.
    video_ = Ref<ShownVideo>(ShownVideo::Open(this, title, seconds));
}

void AdNetworkSimulator::VideoFinished() {
    std::lock_guard lock(mutex_);
    // Copied now because a later Show may overwrite shownUnit_ before the callback is delivered.
    const std::string unit = shownUnit_;
    ScheduleLocked(0.0, [unit](const AdNetworkListener& l) {
        if (l.rewarded) l.rewarded(unit);
    });
}

void AdNetworkSimulator::VideoClosed(bool watched) {
    std::lock_guard lock(mutex_);
    const std::string unit = shownUnit_;
    // Cleared at once rather than on delivery, so a new show is possible before the closed
    // callback has run.
    showing_ = false;
    ScheduleLocked(0.0, [unit, watched](const AdNetworkListener& l) {
        if (l.closed) l.closed(unit, watched);
    });
}

void AdNetworkSimulator::OpenTool(const std::string& title, std::function<void(const std::string&)> closed) {
    SdkToolOverlay::Open(title, std::move(closed));
}

void AdNetworkSimulator::SetPaused(bool paused) {
    std::lock_guard lock(mutex_);
    paused_ = paused;
}

bool AdNetworkSimulator::Paused() const {
    std::lock_guard lock(mutex_);
    return paused_;
}

std::vector<double> AdNetworkSimulator::LoadRequestTimes() const {
    std::lock_guard lock(mutex_);
    return loadTimes_;
}

void AdNetworkSimulator::Tick(double now) {
    std::vector<Pending> batch;
    bool wait;
    {
        std::lock_guard lock(mutex_);
        now_ = now;
        wait = config_.deliverWithinFrame;
        // Entries not yet due stay in front and the rest are taken out: with 10.5 and 11.0
        // pending, a tick at 10.6 takes only the first.
        auto due = std::stable_partition(pending_.begin(), pending_.end(),
                                         [now](const Pending& p) { return p.due > now; });
        batch.assign(std::make_move_iterator(due), std::make_move_iterator(pending_.end()));
        pending_.erase(due, pending_.end());
    }
    if (batch.empty()) return;
    // A slow frame may take several entries, and they must still run in time order: one due at
    // 10.2 goes before one due at 10.4, even if queued later.
    std::sort(batch.begin(), batch.end(), [](const Pending& a, const Pending& b) {
        return a.due != b.due ? a.due < b.due : a.seq < b.seq;
    });
    if (!OwnThread()) {
        Deliver(batch);
        return;
    }
    std::unique_lock lock(workMutex_);
    // Running totals mark the end of this batch: after 8 submitted, a batch of 3 waits for 11
    // delivered.
    const long target = (submitted_ += long(batch.size()));
    for (Pending& p : batch) work_.push_back(std::move(p));
    workCv_.notify_all();
    // This holds the calling thread until the batch has run, so a callback must not wait for that
    // thread in turn.
    if (wait) doneCv_.wait(lock, [&] { return delivered_ >= target; });
}

void AdNetworkSimulator::Stop() {
    // Makes a second call harmless, so the destructor can follow an explicit Stop.
    if (!worker_.joinable()) return;
    {
        std::lock_guard lock(workMutex_);
        // Set under the lock so that the worker cannot miss it between testing its condition and
        // going to sleep.
        stop_ = true;
    }
    workCv_.notify_all();
    worker_.join();
}

void AdNetworkSimulator::Flush() {
    if (!worker_.joinable()) return;
    std::unique_lock lock(workMutex_);
    // Covers only what Tick has handed over; entries still pending on the clock are not waited
    // for.
    doneCv_.wait(lock, [&] { return delivered_ >= submitted_; });
}

void AdNetworkSimulator::Deliver(std::vector<Pending>& batch) {
    for (Pending& p : batch) {
        std::shared_ptr<const AdNetworkListener> listener;
        {
            // Fetched anew for each callback, so a replaced listener takes effect within a batch.
            std::lock_guard lock(mutex_);
            listener = listener_;
        }
        // An exception leaving the worker thread would end the program; caught here, it costs one
        // callback and the rest still run.
        try {
            p.fn(*listener);
        } catch (const std::exception& e) {
            Log::Errorf("A {} callback threw: {}", options_.name, e.what());
        }
    }
}

void AdNetworkSimulator::WorkerLoop() {
    std::unique_lock lock(workMutex_);
    while (true) {
        workCv_.wait(lock, [&] { return stop_ || !work_.empty(); });
        if (stop_) break;  // what is left is dropped: the listener is going away
        std::vector<Pending> batch;
        // Taking the whole queue lets Tick add more work while these callbacks run unlocked.
        batch.swap(work_);
        lock.unlock();
        Deliver(batch);
        lock.lock();
        // Counted only after the whole batch has run, as Tick and Flush take this number as proof
        // of delivery.
        delivered_ += long(batch.size());
        doneCv_.notify_all();
    }
}

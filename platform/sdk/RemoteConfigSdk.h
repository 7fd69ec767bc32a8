// The simulated remote configuration: defaults registered by the game, one fetch of the remote
// values and their activation. The remote values come from an http or https address (fetched for
// real) or, without one, from remote_config.json in the data folder: a JSON object of keys to text
// values. How the fetch ends can be scripted (success, throttled, failure, pending).
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/sdk/SdkTask.h"
#include "platform/sdk/ServicesConfig.h"
#include "platform/time/DateTime.h"

class RemoteConfigSdk {
  public:
    enum class LastFetchStatus { Success, Failure, Pending };
    enum class FetchFailureReason { Invalid, Throttled, Error };
    struct Info {
        LastFetchStatus status = LastFetchStatus::Pending;
        FetchFailureReason reason = FetchFailureReason::Invalid;
        DateTime fetchTime;
        DateTime throttledEndTime;
    };
    static constexpr const char* kFile = "remote_config.json";
    static constexpr size_t kMaxBytes = size_t(1) << 20;

    RemoteConfigSdk(SdkWorker& worker, const ServicesConfig& config) : worker_(worker), config_(config) {}

    // Main thread. `source`: an http or https address; empty: the data folder's file.
    void SetSource(std::string source) { source_ = std::move(source); }
    SdkTask SetDefaultsAsync(std::map<std::string, std::string> defaults);
    SdkTask FetchAsync(double cacheExpirationSeconds);
    SdkTask ActivateAsync();

    Info GetInfo() const;
    // Every key with a value: the activated remote ones and those with only a default, in order.
    std::vector<std::string> Keys() const;
    std::string GetValue(const std::string& key) const;

    // The remote answer's text values: false, and why, when it is not one JSON object.
    static bool ParseRemote(const std::string& text, std::map<std::string, std::string>& values,
                            std::string& why);

  private:
    // The worker: ends the fetch with the answer read (or not, and why).
    void Finish(SdkTask task, const DateTime& now, bool read, const std::string& text, std::string why);

    SdkWorker& worker_;
    const ServicesConfig config_;
    std::string source_;
    mutable std::mutex mutex_;
    std::map<std::string, std::string> defaults_, fetched_, active_;
    bool hasFetched_ = false;
    Info info_;
};

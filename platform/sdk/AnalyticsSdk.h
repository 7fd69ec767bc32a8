// The simulated analytics service: a dependency check that ends with a status (scripted by the
// services configuration), a collection switch, and events that go to the analytics sink.
#pragma once

#include <atomic>
#include <mutex>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/sdk/SdkTask.h"
#include "platform/sdk/ServicesConfig.h"

class AnalyticsSdk {
  public:
    enum class DependencyStatus {
        Available,
        UnavailableDisabled,
        UnavailableInvalid,
        UnavailableMissing,
        UnavailablePermission,
        UnavailableUpdaterequired,
        UnavailableUpdating,
        UnavailableOther
    };
    static const char* Name(DependencyStatus status);

    AnalyticsSdk(SdkWorker& worker, const ServicesConfig& config) : worker_(worker), config_(config) {}

    // Ends after the configured wait; its status is then DependencyStatusResult().
    SdkTask CheckAndFixDependenciesAsync();
    DependencyStatus DependencyStatusResult() const;
    void SetAnalyticsCollectionEnabled(bool enabled) { collecting_.store(enabled); }
    // An event with parameters of text values; dropped while collection is off.
    void LogEvent(const std::string& name,
                  const nlohmann::ordered_json& params = nlohmann::ordered_json::object());

  private:
    SdkWorker& worker_;
    const ServicesConfig config_;
    mutable std::mutex mutex_;
    DependencyStatus status_ = DependencyStatus::UnavailableOther;
    std::atomic<bool> collecting_{false};
};

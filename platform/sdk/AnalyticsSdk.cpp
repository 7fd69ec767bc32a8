/*
 * Turns the configured status name into a dependency status and passes events on to the analytics
 * sink. The result is worked out at the call; a worker job then stores it under the mutex before
 * it ends the task, so a caller that waits for the task reads the new status. Events pass only
 * while collection is on, and it starts off.
 */
#include "platform/sdk/AnalyticsSdk.h"

#include <array>

#include "platform/log/Log.h"
#include "platform/sdk/EventLog.h"

namespace {
// In the order of DependencyStatus, because names and values are converted by index both ways:
// entry 3 is UnavailableMissing.
constexpr std::array kNames = {"Available",           "UnavailableDisabled",   "UnavailableInvalid",
                               "UnavailableMissing",  "UnavailablePermission", "UnavailableUpdaterequired",
                               "UnavailableUpdating", "UnavailableOther"};
}

const char* AnalyticsSdk::Name(DependencyStatus status) {
    return kNames[size_t(status)];
}

SdkTask AnalyticsSdk::CheckAndFixDependenciesAsync() {
    SdkTask task(worker_.Inbox());
    DependencyStatus result = DependencyStatus::UnavailableOther;
    // A configured name that is not in the table leaves UnavailableOther.
    for (size_t i = 0; i < kNames.size(); ++i)
        if (config_.dependencyStatus == kNames[i]) result = DependencyStatus(i);
    worker_.After(config_.checkSeconds, [this, task, result]() mutable {
        {
            std::lock_guard lock(mutex_);
            status_ = result;
        }
        task.Complete();
    });
    return task;
}

AnalyticsSdk::DependencyStatus AnalyticsSdk::DependencyStatusResult() const {
    std::lock_guard lock(mutex_);
    return status_;
}

void AnalyticsSdk::LogEvent(const std::string& name, const nlohmann::ordered_json& params) {
    if (!collecting_.load()) return;
    AnalyticsSink::LogEvent(name, params);
}

/*
 * Keeps three maps of text values: defaults, the last good fetch, and the active values that
 * readers see. A fetch reads a local file or a web source, or follows a scripted outcome, and ends
 * in Finish, which records the status and keeps the values. They reach GetValue only once
 * ActivateAsync copies them over. The changes run as worker jobs that update the maps under the
 * mutex before ending their task, so a caller that waits for the task finds them in place.
 */
#include "platform/sdk/RemoteConfigSdk.h"

#include <set>

#include <nlohmann/json.hpp>

#include "platform/content/FileRead.h"
#include "platform/log/Log.h"
#include "platform/sdk/HttpDownload.h"
#include "platform/storage/DataFolder.h"
#include "platform/time/Clock.h"

SdkTask RemoteConfigSdk::SetDefaultsAsync(std::map<std::string, std::string> defaults) {
    SdkTask task(worker_.Inbox());
    worker_.After(config_.setDefaultsSeconds, [this, task, defaults = std::move(defaults)]() mutable {
        {
            std::lock_guard lock(mutex_);
            defaults_ = std::move(defaults);
        }
        task.Complete();
    });
    return task;
}

// Numbers and booleans are kept as their JSON text: 5 becomes "5" and true becomes "true". Null,
// arrays and objects are skipped with a warning and do not fail the rest.
bool RemoteConfigSdk::ParseRemote(const std::string& text, std::map<std::string, std::string>& values,
                                  std::string& why) {
    nlohmann::json j;
    if (!FileRead::ParseJson(text, j, why)) return false;
    if (!j.is_object()) {
        why = "the answer is not a JSON object";
        return false;
    }
    for (const auto& [key, value] : j.items()) {
        if (value.is_string())
            values[key] = value.get<std::string>();
        else if (value.is_number() || value.is_boolean())
            values[key] = value.dump();
        else
            Log::Warningf("Remote configuration: \"{}\" is not a text value; ignored", key);
    }
    return true;
}

SdkTask RemoteConfigSdk::FetchAsync(double) {
    SdkTask task(worker_.Inbox());
    // Time, file and source are fixed at the call, so the recorded fetch time is when it was asked
    // for, and a later change of source does not touch this fetch.
    const DateTime now = Clock::Now();
    const std::filesystem::path file = DataFolder::Get() / kFile;
    const std::string source = source_;
    worker_.After(config_.fetchSeconds, [this, task, now, file, source]() mutable {
        if (config_.fetchStatus != "success" || source.empty()) {
            std::string text, why;
            FileRead::Failure failure = FileRead::Failure::None;
            // A scripted outcome short-circuits to true and leaves the file unread, since Finish
            // then decides by the script.
            bool read = config_.fetchStatus != "success" ||
                        FileRead::ReadAll(file.string(), kMaxBytes, text, why, &failure);
            // Only a missing file counts as empty. Any other read failure goes on to Finish as a
            // failed fetch.
            if (!read && failure == FileRead::Failure::NotFound) {
                read = true;  // nothing remote: an empty answer
                text = "{}";
            }
            Finish(task, now, read, text, why);
            return;
        }
        HttpDownload::Options options;
        // Seconds to whole milliseconds: 2.5 becomes 2500.
        options.connectTimeoutMs = long(config_.httpConnectSeconds * 1000.0);
        options.totalTimeoutMs = long(config_.httpTotalSeconds * 1000.0);
        options.maxBytes = kMaxBytes;
        // Shared because std::function needs a callable that can be copied, and a download cannot
        // be. The empty target keeps the body in memory.
        auto get = std::make_shared<HttpDownload>(source, std::filesystem::path(), options);
        // Polled once a frame on the service's thread until the transfer ends.
        // The job asked for next holds the poll; a worker stopped meanwhile drops it, and with it the
        // transfer (cancelled and joined).
        auto poll = std::make_shared<std::function<void()>>();
        // Weak, as a function that held a strong pointer to itself would never be freed, nor would
        // its download.
        std::weak_ptr<std::function<void()>> self = poll;
        *poll = [this, task, now, get, self]() mutable {
            if (!get->Done()) {
                if (auto again = self.lock()) worker_.After(0.0, [again] { (*again)(); });
                return;
            }
            Finish(task, now, get->Succeeded(), get->Body(), get->Error());
        };
        (*poll)();
    });
    return task;
}

// Every fetch ends here, whichever way it went. The scripted statuses ignore the text; otherwise
// it is parsed, and a failed read or parse becomes a Failure with its reason in the task's error.
void RemoteConfigSdk::Finish(SdkTask task, const DateTime& now, bool read, const std::string& text,
                             std::string why) {
    Info info;
    info.fetchTime = now;
    std::map<std::string, std::string> values;
    bool fetched = false;
    std::vector<SdkTask::Error> errors;
    const std::string& scripted = config_.fetchStatus;
    if (scripted == "throttled") {
        info.status = LastFetchStatus::Failure;
        info.reason = FetchFailureReason::Throttled;
        info.throttledEndTime = now.AddSeconds(config_.throttleSeconds);
        errors.push_back({"fetch throttled", "Throttled"});
    } else if (scripted == "failure") {
        info.status = LastFetchStatus::Failure;
        info.reason = FetchFailureReason::Error;
        errors.push_back({"fetch failed", "Error"});
    } else if (scripted == "pending") {
        info.status = LastFetchStatus::Pending;
    } else {
        fetched = read && ParseRemote(text, values, why);
        if (fetched) {
            info.status = LastFetchStatus::Success;
        } else {
            Log::Warningf("Remote configuration could not be fetched: {}", why);
            info.status = LastFetchStatus::Failure;
            info.reason = FetchFailureReason::Error;
            errors.push_back({why, "Error"});
        }
    }
    {
        std::lock_guard lock(mutex_);
        info_ = info;
        // A failed fetch updates the info but keeps the values of the last good one, which can
        // still be activated.
        if (fetched) {
            fetched_ = std::move(values);
            hasFetched_ = true;
        }
    }
    // Errors of the fetch come before the scripted end of the task. A good fetch with fetchTask
    // "canceled" therefore cancels the task, though its values are already stored and its status
    // is Success.
    if (!errors.empty())
        task.Fault(std::move(errors));
    else if (config_.fetchTask == "canceled")
        task.Cancel();
    else if (config_.fetchTask == "faulted")
        task.Fault({{"fetch task faulted", ""}});
    else
        task.Complete();
}

SdkTask RemoteConfigSdk::ActivateAsync() {
    SdkTask task(worker_.Inbox());
    worker_.After(config_.activateSeconds, [this, task]() mutable {
        {
            std::lock_guard lock(mutex_);
            // Replaces the whole map, so a key gone from the latest fetch falls back to its
            // default. The flag tells an empty answer, which clears the active values, from no
            // good fetch yet, which leaves them alone.
            if (hasFetched_) active_ = fetched_;
        }
        task.Complete();
    });
    return task;
}

RemoteConfigSdk::Info RemoteConfigSdk::GetInfo() const {
    std::lock_guard lock(mutex_);
    return info_;
}

std::vector<std::string> RemoteConfigSdk::Keys() const {
    std::lock_guard lock(mutex_);
    // The set merges keys found in both maps and returns them sorted. Fetched keys are not listed
    // until they are activated.
    std::set<std::string> keys;
    for (const auto& [k, v] : defaults_) keys.insert(k);
    for (const auto& [k, v] : active_) keys.insert(k);
    return {keys.begin(), keys.end()};
}

// An active value wins over the default, even when it is empty. An unknown key gives an empty
// string, which looks the same as an empty value.
std::string RemoteConfigSdk::GetValue(const std::string& key) const {
    std::lock_guard lock(mutex_);
    if (auto it = active_.find(key); it != active_.end()) return it->second;
    if (auto it = defaults_.find(key); it != defaults_.end()) return it->second;
    return {};
}

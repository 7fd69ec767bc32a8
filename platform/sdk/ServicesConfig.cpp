/*
 * Builds the settings in layers: the struct's defaults, then the file under the resource root,
 * then the one in the data folder. Each layer writes just the keys it holds, so a partial file is
 * enough. A value that can't be used is logged and the file's other keys still count.
 */
#include "platform/sdk/ServicesConfig.h"

#include <filesystem>

#include <nlohmann/json.hpp>

#include "platform/content/FileRead.h"
#include "platform/content/JsonNumber.h"
#include "platform/content/Resources.h"
#include "platform/log/Log.h"
#include "platform/storage/DataFolder.h"

namespace {

using Json = nlohmann::json;
constexpr double kLongest = 86400.0;

// An absent key returns early and leaves the value of the layer before. Zero is within the
// accepted range, so a delay can be switched off.
void Seconds(const Json& j, const char* key, double& out, const std::string& file) {
    if (!j.contains(key)) return;
    if (!JsonNumber::Get(j[key], out, 0.0, kLongest))
        Log::Errorf("{}: /{}: out of range: expected {}; kept {}", file, key,
                    JsonNumber::Expected(0.0, kLongest), out);
}

template <typename T>
void Take(const Json& j, const char* key, T& out, const std::string& file) {
    if (!j.contains(key)) return;
    try {
        // get throws before the assignment happens, so a wrong type leaves the earlier value:
        // "fetchTask": 3 keeps "completed" when no earlier file changed it.
        out = j.at(key).get<T>();
    } catch (const Json::exception&) {
        Log::Errorf("{}: \"{}\" has the wrong type; kept {}", file, key, Json(out).dump());
    }
}

void Apply(ServicesConfig& c, const std::filesystem::path& path, bool required) {
    Json j;
    std::string error;
    FileRead::Failure why = FileRead::Failure::None;
    const std::string file = path.string();
    if (!FileRead::ReadJson(file, FileRead::kSimulationBytes, j, error, &why)) {
        // A missing file is silent unless it is required; one that exists but can't be read or
        // parsed is an error in both cases.
        if (why != FileRead::Failure::NotFound)
            Log::Errorf("Simulation settings {}: {}; not used", file, error);
        else if (required)
            Log::Warningf("Simulation settings {} are missing; the defaults hold", file);
        return;
    }
    // On an array or a number, contains would answer false for each key, and the file would be
    // ignored without a word.
    if (!j.is_object()) {
        Log::Errorf("Simulation settings {} are not a JSON object", file);
        return;
    }
    Seconds(j, "checkSeconds", c.checkSeconds, file);
    Take(j, "dependencyStatus", c.dependencyStatus, file);
    Seconds(j, "setDefaultsSeconds", c.setDefaultsSeconds, file);
    Seconds(j, "fetchSeconds", c.fetchSeconds, file);
    Take(j, "fetchTask", c.fetchTask, file);
    Take(j, "fetchStatus", c.fetchStatus, file);
    Seconds(j, "throttleSeconds", c.throttleSeconds, file);
    Seconds(j, "activateSeconds", c.activateSeconds, file);
    Seconds(j, "messagingSeconds", c.messagingSeconds, file);
    Take(j, "subscribeTask", c.subscribeTask, file);
    Take(j, "subscribeError", c.subscribeError, file);
    Take(j, "permissionTask", c.permissionTask, file);
    Seconds(j, "inboxPollSeconds", c.inboxPollSeconds, file);
    Take(j, "socialInitializes", c.socialInitializes, file);
    Seconds(j, "socialSeconds", c.socialSeconds, file);
    Seconds(j, "httpConnectSeconds", c.httpConnectSeconds, file);
    Seconds(j, "httpTotalSeconds", c.httpTotalSeconds, file);
}

}  // namespace

ServicesConfig ServicesConfig::Load() {
    ServicesConfig config;
    Apply(config, std::filesystem::path(Resources::Root()) / "Simulation" / "services.json", true);
    // Applied last so that it wins: fetchSeconds starts at 0.3, becomes 1 if the first file says
    // 1, and 2 if this one says 2.
    Apply(config, DataFolder::Resolve() / "Simulation" / "services.json", false);
    return config;
}

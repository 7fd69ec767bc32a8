/*
 * Builds a network's settings in layers: the struct's defaults, then the shipped JSON file, then
 * the local one from the data folder. Each key is checked by itself, so a bad value is logged and
 * leaves what the earlier layer gave, while the other keys still apply.
 */
#include "platform/sdk/AdNetworkConfig.h"

#include <filesystem>

#include <nlohmann/json.hpp>

#include "platform/content/FileRead.h"
#include "platform/content/JsonNumber.h"
#include "platform/content/Resources.h"
#include "platform/log/Log.h"
#include "platform/storage/DataFolder.h"

namespace {

using Json = nlohmann::json;

// Gives nothing for a missing, unreadable or non-object file, so the caller skips that layer. A
// missing file is worth a warning only when it is required; other failures are logged either way.
std::optional<Json> ReadObject(const std::filesystem::path& file, bool required) {
    Json j;
    std::string error;
    FileRead::Failure why = FileRead::Failure::None;
    if (!FileRead::ReadJson(file.string(), FileRead::kSimulationBytes, j, error, &why)) {
        if (why == FileRead::Failure::NotFound) {
            if (required)
                Log::Warningf("Simulation settings {} are missing; the defaults hold", file.string());
        } else {
            Log::Errorf("Simulation settings {}: {}; not used", file.string(), error);
        }
        return std::nullopt;
    }
    if (!j.is_object()) {
        Log::Errorf("Simulation settings {} are not a JSON object", file.string());
        return std::nullopt;
    }
    return j;
}

void WrongType(const Json& out, const char* key, const std::string& file) {
    Log::Errorf("{}: \"{}\" has the wrong type; kept {}", file, key, out.dump());
}

// A number within [lo, hi]; anything else keeps the value there was.
template <typename T>
void TakeNumber(const Json& j, const char* key, T& out, const std::string& file, T lo, T hi) {
    if (!j.contains(key)) return;
    // Checked apart from the range so that the log can tell a wrong type from a number out of
    // bounds.
    if (!j[key].is_number()) return WrongType(Json(out), key, file);
    if (!JsonNumber::Get(j[key], out, lo, hi))
        Log::Errorf("{}: /{}: out of range: expected {}; kept {}", file, key, JsonNumber::Expected(lo, hi),
                    Json(out).dump());
}

template <typename T>
void Take(const Json& j, const char* key, T& out, const std::string& file) {
    if (!j.contains(key)) return;
    try {
        // The conversion throws before the assignment, so a failed read leaves the old value
        // whole. A list is replaced, not extended: a local loadFailures drops the shipped entries.
        out = j.at(key).get<T>();
    } catch (const Json::exception&) {
        WrongType(Json(out), key, file);
    }
}

// Simulated waits and videos stay within a day: the countdown shows whole seconds as an int.
constexpr double kLongest = 86400.0;

void Apply(AdNetworkConfig& c, const Json& j, const std::string& file) {
    TakeNumber(j, "initSeconds", c.initSeconds, file, 0.0, kLongest);
    TakeNumber(j, "loadSeconds", c.loadSeconds, file, 0.0, kLongest);
    // The field and both bounds must deduce one type, hence 0.0f for this float, 0.0 for the
    // doubles and 0 for the int.
    TakeNumber(j, "fillRate", c.fillRate, file, 0.0f, 1.0f);
    // Handled apart from the other numbers because null has a meaning here: it clears the value,
    // so no revenue is reported, whereas an absent key keeps what was set.
    if (j.contains("revenue")) {
        double revenue = c.revenue.value_or(0.0);
        if (j["revenue"].is_null())
            c.revenue.reset();
        else if (!j["revenue"].is_number())
            Log::Errorf("{}: \"revenue\" is a number or null", file);
        else if (!JsonNumber::Get(j["revenue"], revenue, 0.0, 1e9))
            Log::Errorf("{}: /revenue: out of range: expected {}", file, JsonNumber::Expected(0.0, 1e9));
        else
            c.revenue = revenue;
    }
    TakeNumber(j, "revenueSpread", c.revenueSpread, file, 0.0, 1.0);
    TakeNumber(j, "videoSeconds", c.videoSeconds, file, 0.0, kLongest);
    Take(j, "initFails", c.initFails, file);
    Take(j, "loadFailures", c.loadFailures, file);
    TakeNumber(j, "showFailures", c.showFailures, file, 0, 1000000);
    Take(j, "adSource", c.adSource, file);
    Take(j, "currency", c.currency, file);
    Take(j, "deliverWithinFrame", c.deliverWithinFrame, file);
}

}  // namespace

AdNetworkConfig AdNetworkConfig::Load(const std::string& name) {
    AdNetworkConfig config;
    const std::filesystem::path shipped =
        std::filesystem::path(Resources::Root()) / "Simulation" / (name + ".json");
    if (auto j = ReadObject(shipped, true)) Apply(config, *j, shipped.string());
    const std::filesystem::path local = DataFolder::Resolve() / "Simulation" / (name + ".json");
    // Applied second so that it wins key by key: shipped loadSeconds 2 and fillRate 0.5 with a
    // local fillRate 0 give 2 and 0.
    if (auto j = ReadObject(local, false)) Apply(config, *j, local.string());
    return config;
}

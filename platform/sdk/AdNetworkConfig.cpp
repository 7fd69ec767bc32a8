#include "platform/sdk/AdNetworkConfig.h"

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/content/Resources.h"
#include "platform/log/Log.h"
#include "platform/storage/DataFolder.h"

namespace {

using Json = nlohmann::json;

std::optional<Json> ReadObject(const std::filesystem::path& file, bool required) {
    std::ifstream in(file);
    if (!in) {
        if (required) Log::Warningf("Simulation settings {} are missing; the defaults hold", file.string());
        return std::nullopt;
    }
    Json j = Json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Log::Errorf("Simulation settings {} are not a JSON object", file.string());
        return std::nullopt;
    }
    return j;
}

template <typename T>
void Take(const Json& j, const char* key, T& out, const std::string& file) {
    if (!j.contains(key)) return;
    try {
        out = j.at(key).get<T>();
    } catch (const Json::exception&) {
        Log::Errorf("{}: \"{}\" has the wrong type; kept {}", file, key, Json(out).dump());
    }
}

void Apply(AdNetworkConfig& c, const Json& j, const std::string& file) {
    Take(j, "initSeconds", c.initSeconds, file);
    Take(j, "loadSeconds", c.loadSeconds, file);
    Take(j, "fillRate", c.fillRate, file);
    if (j.contains("revenue")) {
        if (j["revenue"].is_null())
            c.revenue.reset();
        else if (j["revenue"].is_number())
            c.revenue = j["revenue"].get<double>();
        else
            Log::Errorf("{}: \"revenue\" is a number or null", file);
    }
    Take(j, "revenueSpread", c.revenueSpread, file);
    Take(j, "videoSeconds", c.videoSeconds, file);
    Take(j, "initFails", c.initFails, file);
    Take(j, "loadFailures", c.loadFailures, file);
    Take(j, "showFailures", c.showFailures, file);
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
    if (auto j = ReadObject(local, false)) Apply(config, *j, local.string());
    return config;
}

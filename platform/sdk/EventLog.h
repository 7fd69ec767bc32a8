// The simulated analytics and attribution services keep what they receive as JSON lines in the data
// folder, one object a line: { "name", "params", "time" } (time: the local clock, round-trip text).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

class EventLog {
  public:
    // Appends one line to `fileName` in the data folder; false, with an error, when it cannot.
    static bool Append(const std::string& fileName, const std::string& name,
                       const nlohmann::ordered_json& params);
    // Every line of `fileName` in the data folder (tests and tools read them back).
    static std::vector<nlohmann::ordered_json> Read(const std::string& fileName);
};

// What the analytics service received: "analytics.jsonl".
class AnalyticsSink {
  public:
    static constexpr const char* kFile = "analytics.jsonl";
    static void LogEvent(const std::string& name,
                         const nlohmann::ordered_json& params = nlohmann::ordered_json::object());
};

// What the attribution service received: "attribution.jsonl".
class AttributionSink {
  public:
    static constexpr const char* kFile = "attribution.jsonl";
    struct AdRevenue {
        std::string source;
        double revenue = 0.0;
        std::string currency = "USD";
        std::string network, adUnit, placement;
    };
    static void TrackAdRevenue(const AdRevenue& record);
    // An event by its token, with a revenue when it carries one (revenue < 0: none).
    static void TrackEvent(const std::string& token, double revenue = -1.0, const std::string& currency = "");
    // The device's push token: kept by the service alone, recorded only as having been set.
    static void SetPushToken(const std::string& token);
    static std::string PushToken();
};

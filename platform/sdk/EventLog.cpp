/*
 * Writes named events as JSON lines and reads them back, for two sinks that each have a file of
 * their own. The sinks shape their parameters and hand them to Append, which adds the time and
 * writes under one mutex shared with Read, so no reader in this process sees half a line. The push
 * token is held apart in memory under its own mutex.
 */
#include "platform/sdk/EventLog.h"

#include <fstream>
#include <mutex>

#include "platform/log/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/time/Clock.h"
#include "platform/time/DateTime.h"

namespace {
std::mutex& FileMutex() {
    static std::mutex m;
    return m;
}
}  // namespace

bool EventLog::Append(const std::string& fileName, const std::string& name,
                      const nlohmann::ordered_json& params) {
    // The time is taken before the lock, so lines from several threads may stand slightly out of
    // time order.
    const nlohmann::ordered_json line = {
        {"name", name}, {"params", params}, {"time", Clock::Now().ToRoundTrip()}};
    const std::filesystem::path file = DataFolder::Get() / fileName;
    std::lock_guard lock(FileMutex());
    std::ofstream out(file, std::ios::app);
    // Flushed before it is judged: a full disk fails only when the buffer reaches the file.
    if (out) out << line.dump() << '\n' << std::flush;
    if (out) out.close();
    // One test covers a failed open, write or close, since the stream keeps its failed state.
    if (!out) {
        Log::Errorf("Could not append to {}", file.string());
        return false;
    }
    return true;
}

std::vector<nlohmann::ordered_json> EventLog::Read(const std::string& fileName) {
    std::vector<nlohmann::ordered_json> lines;
    std::lock_guard lock(FileMutex());
    std::ifstream in(DataFolder::Get() / fileName);
    for (std::string text; std::getline(in, text);) {
        auto j = nlohmann::ordered_json::parse(text, nullptr, false);
        // A line that does not parse is skipped without an error; a missing file gives an empty
        // list.
        if (!j.is_discarded()) lines.push_back(std::move(j));
    }
    return lines;
}

void AnalyticsSink::LogEvent(const std::string& name, const nlohmann::ordered_json& params) {
    EventLog::Append(kFile, name, params);
}

void AttributionSink::TrackAdRevenue(const AdRevenue& r) {
    // Empty fields are written too, so every ad_revenue line has the same six keys.
    EventLog::Append(kFile, "ad_revenue",
                     {{"source", r.source},
                      {"revenue", r.revenue},
                      {"currency", r.currency},
                      {"network", r.network},
                      {"unit", r.adUnit},
                      {"placement", r.placement}});
}

void AttributionSink::TrackEvent(const std::string& token, double revenue, const std::string& currency) {
    nlohmann::ordered_json params = {{"token", token}};
    // The default of -1 leaves out both revenue and currency, while a revenue of 0 is recorded
    // with its currency.
    if (revenue >= 0.0) {
        params["revenue"] = revenue;
        params["currency"] = currency;
    }
    EventLog::Append(kFile, "event", params);
}

namespace {
std::mutex& TokenMutex() {
    static std::mutex m;
    return m;
}
std::string& TokenHeld() {
    static std::string token;
    return token;
}
}  // namespace

void AttributionSink::SetPushToken(const std::string& token) {
    {
        // The block ends the lock before Append takes the file mutex, so the two are not held
        // together.
        std::lock_guard lock(TokenMutex());
        TokenHeld() = token;
    }
    EventLog::Append(kFile, "push_token", {{"set", !token.empty()}});
}

std::string AttributionSink::PushToken() {
    std::lock_guard lock(TokenMutex());
    return TokenHeld();
}

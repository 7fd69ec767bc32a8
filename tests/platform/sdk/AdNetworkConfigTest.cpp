// The data folder's simulation settings override the shipped ones key by key; a value out of its
// key's range is an error naming the file and key, and the value before it holds.
#include "platform/sdk/AdNetworkConfig.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>

#include "platform/log/Log.h"
#include "platform/storage/DataFolder.h"
#include "tests/support/TempFolder.h"

namespace {

// Each test gets its own temporary data folder with an empty Simulation subfolder, where the
// override file for a network goes.
class AdNetworkConfigTest : public ::testing::Test {
  protected:
    // Resolve has to run before SetOverride, or saved_ would hold the temporary folder and
    // TearDown would leave later tests pointed at it.
    void SetUp() override {
        saved_ = DataFolder::Resolve();
        std::filesystem::create_directories(tmp.Path() / "Simulation");
        DataFolder::SetOverride(tmp.Path());
    }
    void TearDown() override { DataFolder::SetOverride(saved_); }
    TempFolder tmp;
    std::filesystem::path saved_;
};

TEST_F(AdNetworkConfigTest, ValuesOutOfRangeAreErrorsAndKeepTheShippedOnes) {
    // Loaded while the Simulation folder is still empty, so these are the values without overrides
    // that a refused key must fall back to.
    const AdNetworkConfig shipped = AdNetworkConfig::Load("max");
    const struct {
        const char* json;
        const char* key;  // none: taken
        // Large numbers probe the conversion: 4294967298 is 2^32 + 2, so cutting it to 32 bits
        // would give a plausible 2 instead of the 0 that showFailures must keep.
        std::function<bool(const AdNetworkConfig&)> holds;
    } cases[] = {
        {R"({"videoSeconds": 1e300})", "videoSeconds",
         [&](const AdNetworkConfig& c) { return c.videoSeconds == shipped.videoSeconds; }},
        {R"({"videoSeconds": -1})", "videoSeconds",
         [&](const AdNetworkConfig& c) { return c.videoSeconds == shipped.videoSeconds; }},
        {R"({"showFailures": 1e300})", "showFailures",
         [](const AdNetworkConfig& c) { return c.showFailures == 0; }},
        {R"({"showFailures": 4294967298})", "showFailures",
         [](const AdNetworkConfig& c) { return c.showFailures == 0; }},
        {R"({"fillRate": 2})", "fillRate",
         [&](const AdNetworkConfig& c) { return c.fillRate == shipped.fillRate; }},
        {R"({"initSeconds": 1e300, "loadSeconds": -5})", "initSeconds",
         [&](const AdNetworkConfig& c) {
             // Both keys in this file are bad, and refusing one must not let the other through;
             // the log check below looks for initSeconds alone.
             return c.initSeconds == shipped.initSeconds && c.loadSeconds == shipped.loadSeconds;
         }},
        {R"({"revenue": 1e300})", "revenue",
         [&](const AdNetworkConfig& c) { return c.revenue == shipped.revenue; }},
        {R"({"revenueSpread": 7})", "revenueSpread",
         [&](const AdNetworkConfig& c) { return c.revenueSpread == shipped.revenueSpread; }},
        {R"({"videoSeconds": 12, "showFailures": 2, "fillRate": 0.5})", nullptr,
         [](const AdNetworkConfig& c) {
             return c.videoSeconds == 12 && c.showFailures == 2 && c.fillRate == 0.5f;
         }},
    };
    const std::filesystem::path file = tmp.Path() / "Simulation" / "max.json";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        // The stream is a temporary that closes at the end of this statement, so the text is in
        // the file before Load reads it; trunc drops the previous case's text.
        std::ofstream(file, std::ios::trunc) << c.json;
        LogCapture log;
        const AdNetworkConfig config = AdNetworkConfig::Load("max");
        EXPECT_TRUE(c.holds(config));
        if (c.key) {
            EXPECT_TRUE(log.Contains(file.string() + ": /" + c.key + ": out of range", LogLevel::Error));
        } else {
            EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);
        }
    }
}

}  // namespace

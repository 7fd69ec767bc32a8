// Outside effects that fail say so: a line that does not reach its file, an address with no opener.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/sdk/EventLog.h"
#include "platform/sdk/UrlOpener.h"
#include "platform/storage/DataFolder.h"
#include "platform/ui/PlayerNotice.h"
#include "tests/support/TempFolder.h"

namespace {

class ReportedFailuresTest : public ::testing::Test {
  protected:
    void SetUp() override {
        saved_ = DataFolder::Resolve();
        DataFolder::SetOverride(tmp.Path());
    }
    void TearDown() override { DataFolder::SetOverride(saved_); }
    Engine engine;
    TempFolder tmp;
    std::filesystem::path saved_;
};

// A full disk fails when the line's buffer reaches the file, not when it is written into the buffer.
TEST_F(ReportedFailuresTest, ALineThatDoesNotReachAFullDiskIsAnError) {
    std::filesystem::create_symlink("/dev/full", tmp.Path() / "full.jsonl");
    LogCapture log;
    EXPECT_FALSE(EventLog::Append("full.jsonl", "ad_impression", {{"value", 1}}));
    EXPECT_TRUE(log.Contains("Could not append to", LogLevel::Error));
    EXPECT_TRUE(EventLog::Append("fine.jsonl", "ad_impression", {{"value", 1}}));
    EXPECT_EQ(EventLog::Read("fine.jsonl").size(), 1u);
}

// Without the desktop's opener the address is not "opened": the log and the player are told.
TEST_F(ReportedFailuresTest, AnAddressWithNoOpenerIsReportedToThePlayer) {
    const char* path = std::getenv("PATH");
    const std::string savedPath = path ? path : "";
    TempFolder empty;
    setenv("PATH", empty.Path().c_str(), 1);
    UrlOpener::SetDesktop(true);
    LogCapture log;
    const bool opened = UrlOpener::Open("https://example.org/terms.html");
    UrlOpener::SetDesktop(false);
    setenv("PATH", savedPath.c_str(), 1);
    EXPECT_FALSE(opened);
    EXPECT_TRUE(log.Contains("Could not open https://example.org/terms.html: xdg-open could not be run",
                             LogLevel::Error));
    EXPECT_EQ(PlayerNotice::Serial(), 1u);
    EXPECT_NE(PlayerNotice::Text().find("https://example.org/terms.html"), std::string::npos);
}

}  // namespace

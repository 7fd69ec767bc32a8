#include "core/LocalStorageNotice.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/Text.h"
#include "tests/support/TempFolder.h"

namespace {

class LocalStorageNoticeTest : public ::testing::Test {
  protected:
    void SetUp() override { Log::SetEcho(false); }
    void TearDown() override {
        SettingsStore::ClearCurrent();
        Log::SetEcho(true);
    }
    TempFolder dir;
    Engine engine;
};

// Shown for a few seconds each time saving starts to fail, in the window and the log; never while it
// works.
TEST_F(LocalStorageNoticeTest, ShowsOncePerFailingStretch) {
    SettingsStore store;
    ASSERT_TRUE(store.Open(dir.Path()));
    store.MakeCurrent();
    LocalStorageNotice* notice = LocalStorageNotice::Install(engine.GetScene());
    engine.Advance(1.0);
    EXPECT_FALSE(notice->Showing());

    SettingsStore failed;  // a data folder that cannot be made
    EXPECT_FALSE(failed.Open(dir.Path() / std::string(300, 'x')));
    failed.MakeCurrent();
    LogCapture log;
    engine.Step(engine.fixedStep);
    EXPECT_TRUE(notice->Showing());
    EXPECT_NE(notice->label->text.find("Progress cannot be saved"), std::string::npos);
    EXPECT_TRUE(log.Contains("Notice shown", LogLevel::Warning));
    engine.Advance(LocalStorageNotice::kShowSeconds - 0.5);
    EXPECT_TRUE(notice->Showing());
    engine.Advance(1.0);
    EXPECT_FALSE(notice->Showing());
    failed.SetInt("CoinKey", 1);  // still failing: the same stretch, no second notice
    engine.Advance(0.5);
    EXPECT_FALSE(notice->Showing());
    EXPECT_EQ(log.Count("Notice shown"), 1);
    store.MakeCurrent();
}

// Stored progress that could not be read and was set aside is said once, naming the file kept.
TEST_F(LocalStorageNoticeTest, SaysOnceThatUnreadableProgressWasSetAside) {
    std::ofstream(dir.Path() / SettingsStore::FileName) << std::string(4096, 'x');
    SettingsStore store;
    ASSERT_TRUE(store.Open(dir.Path()));
    store.MakeCurrent();
    LocalStorageNotice* notice = LocalStorageNotice::Install(engine.GetScene());
    LogCapture log;
    engine.Step(engine.fixedStep);
    EXPECT_TRUE(notice->Showing());
    EXPECT_NE(notice->label->text.find("set aside (" + store.SetAside().filename().string() + ")"),
              std::string::npos)
        << notice->label->text;
    engine.Advance(LocalStorageNotice::kShowSeconds + 0.5);
    EXPECT_FALSE(notice->Showing());
    EXPECT_EQ(log.Count("Notice shown"), 1);
}

}  // namespace

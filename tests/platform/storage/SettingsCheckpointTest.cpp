// A window leaves the store's periodic checkpoint to the idle time between its frames: writes then
// never stop for one until far more of them went by, and the idle call does it when it is due.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/storage/SettingsStore.h"
#include "tests/support/TempFolder.h"

namespace {

uintmax_t JournalSize(const std::filesystem::path& folder) {
    std::error_code ec;
    const uintmax_t n = std::filesystem::file_size(folder / "settings.db-wal", ec);
    return ec ? 0 : n;
}

TEST(SettingsCheckpointTest, DeferredCheckpointsWaitForTheIdleCallUntilTheLimit) {
    struct Case {
        bool defer;
        int writes;
        bool journalEmptied;  // by the writes themselves
        bool due;             // for the idle call afterwards
    };
    const Case cases[] = {
        {false, SettingsStore::kCheckpointEvery, true, false},
        {true, SettingsStore::kCheckpointEvery, false, true},
        {true, SettingsStore::kDeferredLimit, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "defer " << c.defer << ", writes " << c.writes);
        TempFolder dir;
        SettingsStore store;
        ASSERT_TRUE(store.Open(dir.Path()));
        store.SetDeferCheckpoints(c.defer);
        for (int i = 1; i <= c.writes; ++i) ASSERT_TRUE(store.SetInt("CoinKey", i));
        EXPECT_EQ(JournalSize(dir.Path()) == 0, c.journalEmptied);
        EXPECT_EQ(store.CheckpointDue(), c.due);
        EXPECT_EQ(store.CheckpointIfDue(), c.due);
        EXPECT_EQ(JournalSize(dir.Path()), 0u);
        EXPECT_FALSE(store.CheckpointIfDue());  // nothing left to do
        EXPECT_EQ(store.GetInt("CoinKey", 0), c.writes);
    }
}

}  // namespace

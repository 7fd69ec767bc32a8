/*
 * Checks the typed settings layer against a real store on disk: defaults, the key and text form of
 * stored values, clamping, arrays, dates, and what a setter answers when saving fails. The fixture
 * opens a store in a temporary folder and makes it the current one, and the static LocalStorage
 * calls then reach it without being handed it. So tests can work from both sides: write through
 * LocalStorage and look at the raw key, or plant a raw value and read it through LocalStorage.
 * Restart closes and reopens the same folder where a value has to come from disk.
 */
#include "core/LocalStorage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>

#include "core/Base64.h"
#include "core/PrefsArray.h"
#include "platform/log/Log.h"
#include "platform/storage/SettingsStore.h"
#include "platform/time/Clock.h"
#include "tests/support/TempFolder.h"

namespace {

// Each test plays a fresh install: an empty store in its own folder, made current.
class LocalStorageTest : public ::testing::Test {
  protected:
    // A failed open is fatal here, and googletest then skips the test body, so no test runs on a
    // store that never opened.
    void SetUp() override {
        ASSERT_TRUE(store.Open(dir.Path()));
        store.MakeCurrent();
    }
    // Runs before the fixture's members are destroyed, so the current store is cleared while
    // `store` still exists.
    void TearDown() override {
        SettingsStore::ClearCurrent();
    }
    // Reads what a later run of the game would see.
    void Restart() {
        // The same object is reopened, so it stays the current store and needs no second
        // MakeCurrent.
        store.Close();
        ASSERT_TRUE(store.Open(dir.Path()));
    }

    // Declared before the store and so destroyed after it: the folder object outlives the store
    // working in it.
    TempFolder dir;
    SettingsStore store;
};

}  // namespace

// With no key stored, levels read 1 rather than 0, the sound and music switches read on, and the
// room lists read empty.
TEST_F(LocalStorageTest, FreshInstallReadsDefaults) {
    EXPECT_EQ(LocalStorage::TotalLevel, 80);
    EXPECT_EQ(LocalStorage::CurrentLevelID(), 1);
    EXPECT_EQ(LocalStorage::LastLevel(), 1);
    EXPECT_TRUE(LocalStorage::FirstOpen());
    EXPECT_TRUE(LocalStorage::IsSoundEnable());
    EXPECT_TRUE(LocalStorage::IsMusicEnable());
    EXPECT_FALSE(LocalStorage::IsPassedAllLevel());
    EXPECT_FALSE(LocalStorage::IsRated());
    EXPECT_EQ(LocalStorage::RateLevel(), 0);
    EXPECT_EQ(LocalStorage::CurrentHatID(), 0);
    EXPECT_EQ(LocalStorage::CurrentSkinID(), 0);
    EXPECT_EQ(LocalStorage::CurrentVehicleActive(), 0);
    EXPECT_EQ(LocalStorage::Coin(), 0);
    EXPECT_EQ(LocalStorage::TotalCoinEarned(), 0);
    EXPECT_EQ(LocalStorage::Hint(), 0);
    EXPECT_EQ(LocalStorage::Skip(), 0);
    EXPECT_EQ(LocalStorage::PowerUp(), 0);
    EXPECT_TRUE(LocalStorage::GetCurrentRoomActives().empty());
    EXPECT_TRUE(LocalStorage::GetListRoomUnlocks().empty());
    EXPECT_TRUE(LocalStorage::FirstSetupRoom());
    EXPECT_FALSE(LocalStorage::FirstOpenRoom());
    EXPECT_FALSE(LocalStorage::OpenRoomAtLV5());
    EXPECT_FALSE(LocalStorage::OpenRoomAtLV30());
    EXPECT_FALSE(LocalStorage::OpenRoomAtLV60());
}

// Every writable member lands under its own key in its own form, and a later run reads it back.
TEST_F(LocalStorageTest, MembersWriteTheirKeys) {
    // Each row ties a setter and getter to the key they must use, so a setter that wrote under
    // another member's key fails the raw read below.
    struct IntMember {
        const char* key;
        std::function<void(int)> set;
        std::function<int()> get;
    };
    const IntMember ints[] = {
        {"CurrentLevelKey", LocalStorage::SetCurrentLevelID, LocalStorage::CurrentLevelID},
        {"LastLevelKey", LocalStorage::SetLastLevel, LocalStorage::LastLevel},
        {"RateLevelKey", LocalStorage::SetRateLevel, LocalStorage::RateLevel},
        {"CurrentHatIDKey", LocalStorage::SetCurrentHatID, LocalStorage::CurrentHatID},
        {"CurrentSkinIDKey", LocalStorage::SetCurrentSkinID, LocalStorage::CurrentSkinID},
        {"CurrentVehicleActiveKey", LocalStorage::SetCurrentVehicleActive,
         LocalStorage::CurrentVehicleActive},
        {"CoinKey", LocalStorage::SetCoin, LocalStorage::Coin},
        {"TotalCoinEarnedKey", LocalStorage::SetTotalCoinEarned, LocalStorage::TotalCoinEarned},
        {"HintKey", LocalStorage::SetHint, LocalStorage::Hint},
        {"SkipKey", LocalStorage::SetSkip, LocalStorage::Skip},
        {"PowerUpKey", LocalStorage::SetPowerUp, LocalStorage::PowerUp},
    };
    struct BoolMember {
        const char* key;
        bool defaultValue;
        std::function<void(bool)> set;
        std::function<bool()> get;
    };
    const BoolMember bools[] = {
        {"FirstOpenKey", true, LocalStorage::SetFirstOpen, LocalStorage::FirstOpen},
        {"SoundKey", true, LocalStorage::SetIsSoundEnable, LocalStorage::IsSoundEnable},
        {"MusicKey", true, LocalStorage::SetIsMusicEnable, LocalStorage::IsMusicEnable},
        {"PassAllLevelKey", false, LocalStorage::SetIsPassedAllLevel, LocalStorage::IsPassedAllLevel},
        {"RatedKey", false, LocalStorage::SetIsRated, LocalStorage::IsRated},
        {"FirstOpenRoomKey", false, LocalStorage::SetFirstOpenRoom, LocalStorage::FirstOpenRoom},
        {"OpenRoomAtLevel5Key", false, LocalStorage::SetOpenRoomAtLV5, LocalStorage::OpenRoomAtLV5},
        {"OpenRoomAtLevel30Key", false, LocalStorage::SetOpenRoomAtLV30, LocalStorage::OpenRoomAtLV30},
        {"OpenRoomAtLevel60Key", false, LocalStorage::SetOpenRoomAtLV60, LocalStorage::OpenRoomAtLV60},
    };
    int n = 0;
    // Every member gets its own number, -1000, -963, -926 and on to -630 for the eleventh, so two
    // members sharing a key would overwrite each other and fail. All are written before any is
    // read.
    for (const auto& m : ints) m.set(-1000 + 37 * n++);
    // Storing the opposite of the default makes a lost write visible, since the getter would then
    // fall back to the default.
    for (const auto& m : bools) m.set(!m.defaultValue);
    Restart();
    // Counting starts again from 0 so that each row expects the number it was given above.
    n = 0;
    for (const auto& m : ints) {
        SCOPED_TRACE(m.key);
        const int expected = -1000 + 37 * n++;
        // Level numbers read back within the level list; the stored value is left as written.
        const bool level = std::string(m.key) == "CurrentLevelKey" || std::string(m.key) == "LastLevelKey";
        // The two level rows were given -1000 and -963, which both read as 1, while the raw keys
        // still hold the negative numbers.
        EXPECT_EQ(m.get(), level ? std::clamp(expected, 1, LocalStorage::TotalLevel) : expected);
        EXPECT_EQ(store.GetInt(m.key), expected);
    }
    for (const auto& m : bools) {
        SCOPED_TRACE(m.key);
        EXPECT_EQ(m.get(), !m.defaultValue);
        // The fallback of 99 separates a missing key from a stored 0.
        EXPECT_EQ(store.GetInt(m.key, 99), m.defaultValue ? 0 : 1);
    }
}

// True exactly when 1 is stored: any other integer reads false, whatever the default.
TEST_F(LocalStorageTest, BoolIsTrueOnlyForOne) {
    // SoundKey reads true when absent, so a false here comes from the stored number and not from
    // the default.
    for (int stored : {0, 2, -1}) {
        store.SetInt("SoundKey", stored);
        EXPECT_FALSE(LocalStorage::IsSoundEnable()) << stored;
    }
    store.SetInt("SoundKey", 1);
    EXPECT_TRUE(LocalStorage::IsSoundEnable());
    // The default counts only when the key is missing.
    EXPECT_TRUE(LocalStorage::GetBool("Absent", true));
    EXPECT_FALSE(LocalStorage::GetBool("Absent", false));
}

// Reading the flag does not use it up: it stays true over a restart until false is written.
TEST_F(LocalStorageTest, FirstOpenHoldsUntilZeroIsStored) {
    EXPECT_TRUE(LocalStorage::FirstOpen());
    Restart();
    EXPECT_TRUE(LocalStorage::FirstOpen());
    LocalStorage::SetFirstOpen(false);
    // The fallback of -1 shows that a 0 was really stored.
    EXPECT_EQ(store.GetInt("FirstOpenKey", -1), 0);
    Restart();
    EXPECT_FALSE(LocalStorage::FirstOpen());
}

// The text is Base64 over one kind byte, 1 for integers, then four bytes per value with the lowest
// first. An empty array is the kind byte alone, and -1 gives the bytes 01 FF FF FF FF.
TEST_F(LocalStorageTest, IntArrayTextForm) {
    struct Case {
        std::vector<int> values;
        const char* text;
    };
    const Case cases[] = {
        {{1, 2}, "AQEAAAACAAAA"},  // 01 01000000 02000000
        {{}, "AQ=="},
        {{-1}, "Af////8="},
        {{0x7fffffff, int(0x80000000)}, "Af///38AAACA"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(PrefsArray::EncodeInts(c.values), c.text);
        ASSERT_TRUE(LocalStorage::SetIntArray("Array", c.values));
        EXPECT_EQ(store.GetString("Array"), c.text);
        LogCapture log;
        EXPECT_EQ(LocalStorage::GetIntArray("Array"), c.values);
        // An empty array must read back without an error, because malformed text also reads as
        // empty and only the log tells them apart.
        EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);
    }
}

// Text that does not decode, or whose bytes after the kind are not a multiple of four, counts as
// corrupt. Bytes that decode but start with a kind other than 1 get the other message.
TEST_F(LocalStorageTest, MalformedArrayTextLogsAndReadsEmpty) {
    const std::string corrupt = "Corrupt preference file for Array";
    const std::string wrongKind = "Array is not a Int32 array";
    struct Case {
        std::string text;
        std::string error;
    };
    const Case cases[] = {
        {Base64::Encode(std::vector<uint8_t>{1, 1, 0, 0, 0, 2}), corrupt},  // 6 bytes
        {"", corrupt},                                                      // no kind byte
        {"not base64!", corrupt},
        {Base64::Encode(std::vector<uint8_t>{2}), wrongKind},
        {Base64::Encode(std::vector<uint8_t>{0, 1, 0, 0, 0}), wrongKind},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        store.SetString("Array", c.text);
        LogCapture log;
        EXPECT_TRUE(LocalStorage::GetIntArray("Array").empty());
        EXPECT_TRUE(log.Contains(c.error, LogLevel::Error));
        // One bad text gives exactly one error, so a corrupt array is not also reported as being
        // of the wrong kind.
        EXPECT_EQ(log.CountLevel(LogLevel::Error), 1);
    }
}

// Lengths that are not a multiple of four, misplaced padding and line breaks are refused. So is
// "AR==": it would give the byte 1 just as "AQ==" does, but with a leftover low bit set.
TEST_F(LocalStorageTest, Base64RejectsNonCanonicalText) {
    for (const char* text : {"A", "AB=", "A===", "AB=C", "AQ=A", "AR==", "AQE=AQ==", "AQ\n=="})
        EXPECT_FALSE(Base64::Decode(text).has_value()) << text;
    EXPECT_EQ(Base64::Decode("AQE="), (std::vector<uint8_t>{1, 1}));
}

TEST_F(LocalStorageTest, RoomListsAndFirstSetupRoom) {
    EXPECT_TRUE(LocalStorage::FirstSetupRoom());
    LocalStorage::SetListRoomUnlocks({3, 4});
    EXPECT_TRUE(LocalStorage::FirstSetupRoom());  // only the room data counts
    // An empty list is still written, as "AQ==", so from here on the room data exists and the
    // first setup is over.
    LocalStorage::SetListRoomActives({});
    EXPECT_FALSE(LocalStorage::FirstSetupRoom());
    EXPECT_EQ(store.GetString("CurrentRoomDataKey"), "AQ==");
    LocalStorage::SetListRoomActives({10, 11, 12});
    Restart();
    EXPECT_FALSE(LocalStorage::FirstSetupRoom());
    EXPECT_EQ(LocalStorage::GetCurrentRoomActives(), (std::vector<int>{10, 11, 12}));
    EXPECT_EQ(LocalStorage::GetListRoomUnlocks(), (std::vector<int>{3, 4}));
}

TEST_F(LocalStorageTest, RoomCoinLastClaimedStoresNowOnFirstRead) {
    const DateTime start(2026, 3, 14, 9, 26, 53, 90);
    // The fraction has seven decimals, and all of them must survive in the returned ticks and in
    // the stored text.
    Clock::Inject(start.AddSeconds(0.1234567));
    EXPECT_FALSE(store.HasString("RoomClaimCoinLastTimeKey"));
    const DateTime first = LocalStorage::RoomCoinLastClaimed();
    EXPECT_EQ(first.Ticks(), start.AddSeconds(0.1234567).Ticks());
    EXPECT_EQ(first.OffsetMinutes(), 90);
    EXPECT_EQ(store.GetString("RoomClaimCoinLastTimeKey"), "2026-03-14T09:26:53.1234567+01:30");

    // Later reads return the stored time, not the clock's.
    Clock::Advance(3600);
    // The clock is now an hour ahead and the store reopened, so only the time saved on disk can
    // match the first answer.
    Restart();
    EXPECT_EQ(LocalStorage::RoomCoinLastClaimed().Ticks(), first.Ticks());

    // The last argument is the offset in minutes: -300 is written as -05:00, and the time of day
    // stays as given instead of being converted.
    const DateTime claimed(2027, 1, 2, 23, 59, 59, -300);
    LocalStorage::SetRoomCoinLastClaimed(claimed);
    EXPECT_EQ(store.GetString("RoomClaimCoinLastTimeKey"), "2027-01-02T23:59:59.0000000-05:00");
    const DateTime back = LocalStorage::RoomCoinLastClaimed();
    EXPECT_EQ(back.Ticks(), claimed.Ticks());
    EXPECT_EQ(back.OffsetMinutes(), -300);
}

TEST_F(LocalStorageTest, DatesRoundTrip) {
    // The fraction lies just below a whole second, so any rounding on the way would turn 58 into
    // 59.
    const DateTime d = DateTime(2030, 12, 31, 23, 59, 58, 0).AddSeconds(0.9999999);
    LocalStorage::SetDate(LocalStorage::LastRewardTime, d);
    EXPECT_EQ(store.GetString("LastRewardTime"), "2030-12-31T23:59:58.9999999+00:00");
    const auto back = LocalStorage::GetDate("LastRewardTime");
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->Ticks(), d.Ticks());
    EXPECT_FALSE(LocalStorage::GetDate("Absent").has_value());
    // A date without a time of day is refused and reads as no value, the same as a missing key.
    store.SetString("LastRewardTime", "2030-12-31");
    EXPECT_FALSE(LocalStorage::GetDate("LastRewardTime").has_value());
}

TEST_F(LocalStorageTest, ReadsAndWritesGoToTheCurrentStore) {
    LocalStorage::SetCoin(5);
    TempFolder otherDir;
    SettingsStore other;
    ASSERT_TRUE(other.Open(otherDir.Path()));
    other.MakeCurrent();
    EXPECT_EQ(LocalStorage::Coin(), 0);
    LocalStorage::SetCoin(9);
    // Switching back shows that the 9 did not touch the first store, and it takes `other` out of
    // use before it goes out of scope.
    store.MakeCurrent();
    EXPECT_EQ(LocalStorage::Coin(), 5);
    EXPECT_EQ(other.GetInt("CoinKey"), 9);
}

namespace {

TEST_F(LocalStorageTest, StoredLevelsReadWithinTheLevelList) {
    const struct {
        int stored;
        int read;
    } cases[] = {{0, 1}, {-5, 1}, {INT_MIN, 1}, {1, 1}, {80, 80}, {81, 80}, {INT_MAX, 80}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // Planted directly in the store, as an earlier run or an edited file could leave it.
        store.SetInt(LocalStorage::CurrentLevelKey, c.stored);
        store.SetInt(LocalStorage::LastLevelKey, c.stored);
        LogCapture log;
        EXPECT_EQ(LocalStorage::CurrentLevelID(), c.read);
        EXPECT_EQ(LocalStorage::LastLevel(), c.read);
        // Each of the two getters logs one error when it has to move the number: 81 reads as 80
        // with two errors in total, 80 reads as itself with none.
        EXPECT_EQ(log.CountLevel(LogLevel::Error), c.stored == c.read ? 0 : 2);
    }
}

// Signed overflow is undefined in C++, so sums must stop at the limits: INT_MAX - 10 plus 50 gives
// INT_MAX. INT_MAX plus INT_MIN fits and gives -1 exactly.
TEST_F(LocalStorageTest, CountersSaturate) {
    const struct {
        int a, b, sum;
    } cases[] = {{INT_MAX, 50, INT_MAX},
                 {INT_MAX - 10, 50, INT_MAX},
                 {INT_MIN, -1, INT_MIN},
                 {100, -50, 50},
                 {-5, 3, -2},
                 {INT_MAX, INT_MIN, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(LocalStorage::SaturatingAdd(c.a, c.b), c.sum) << c.a << " + " << c.b;
}

// Setters say whether the value reached the file.
TEST_F(LocalStorageTest, SettersReportWhetherTheValueWasSaved) {
    EXPECT_TRUE(LocalStorage::SetCoin(5));
    EXPECT_TRUE(LocalStorage::SetIntArray(LocalStorage::ListRoomUnlockKey, {1, 2}));
    SettingsStore failed;
    EXPECT_FALSE(failed.Open(dir.Path() / "no" / std::string(300, 'x')));  // no such folder can be made
    failed.MakeCurrent();
    EXPECT_FALSE(LocalStorage::SetCoin(6));
    EXPECT_FALSE(LocalStorage::SetDate(LocalStorage::RoomClaimCoinLastTimeKey, Clock::Now()));
    // The value that failed to reach the file is still held in memory, so the running game goes on
    // with 6.
    EXPECT_EQ(LocalStorage::Coin(), 6);
    // The fixture's store is made current again before `failed` goes out of scope.
    store.MakeCurrent();
}

}  // namespace

/*
 * Typed access to the settings store, which is fetched anew for each operation. The value table is
 * expanded into getter and setter pairs that go through the Read and Write helper of their form,
 * while lists and dates travel as text through PrefsArray and DateTime. Setters pass the store's
 * result back to the caller.
 */
#include "core/LocalStorage.h"

#include <algorithm>
#include <climits>

#include "core/PrefsArray.h"
#include "platform/log/Log.h"
#include "platform/storage/SettingsStore.h"
#include "platform/time/Clock.h"

namespace {

SettingsStore& Store() {
    return SettingsStore::Current();
}

int GetInt(const char* key, int defaultValue) {
    return Store().GetInt(key, defaultValue);
}

bool SetInt(const char* key, int value) {
    return Store().SetInt(key, value);
}

}  // namespace

bool LocalStorage::GetBool(std::string_view key, bool defaultValue) {
    return Store().GetInt(key, defaultValue ? 1 : 0) == 1;
}

bool LocalStorage::SetBool(std::string_view key, bool value) {
    return Store().SetInt(key, value ? 1 : 0);
}

std::vector<int> LocalStorage::GetIntArray(std::string_view key) {
    SettingsStore& store = Store();
    if (!store.HasString(key)) return {};
    return PrefsArray::DecodeInts(key, store.GetString(key));
}

bool LocalStorage::SetIntArray(std::string_view key, const std::vector<int>& values) {
    return Store().SetString(key, PrefsArray::EncodeInts(values));
}

std::optional<DateTime> LocalStorage::GetDate(std::string_view key) {
    SettingsStore& store = Store();
    if (!store.HasString(key)) return std::nullopt;
    return DateTime::ParseRoundTrip(store.GetString(key));
}

bool LocalStorage::SetDate(std::string_view key, const DateTime& value) {
    return Store().SetString(key, value.ToRoundTrip());
}

int LocalStorage::SaturatingAdd(int a, int b) {
    int sum = 0;
    // The builtin reports overflow without the undefined behaviour of a signed wrap. Overflow
    // needs both operands to have the same sign, so the sign of `b` picks the end: INT_MAX + 1
    // gives INT_MAX.
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? INT_MAX : INT_MIN;
}

namespace {

// How each form of the value table reads and writes its key.
int ReadInt(const char* key, int defaultValue) {
    return GetInt(key, defaultValue);
}

int ReadLevel(const char* key, int defaultValue) {
    const int stored = GetInt(key, defaultValue);
    // A stored 0 reads as 1 and a stored 95 as 80. The store is not corrected, so the error is
    // logged on each read until a valid level is written.
    const int level = std::clamp(stored, 1, LocalStorage::TotalLevel);
    if (level != stored) Log::Errorf("LocalStorage: {} holds level {}; read as {}", key, stored, level);
    return level;
}

bool ReadBool(const char* key, bool defaultValue) {
    return LocalStorage::GetBool(key, defaultValue);
}

bool WriteInt(const char* key, int value) {
    return SetInt(key, value);
}

// Stores the value unchecked; the range is applied on reading.
bool WriteLevel(const char* key, int value) {
    return SetInt(key, value);
}

bool WriteBool(const char* key, bool value) {
    return LocalStorage::SetBool(key, value);
}

}  // namespace

// For example, X(Level, LastLevel, LastLevelKey, 1) defines LastLevel(), which calls ReadLevel,
// and SetLastLevel(), which calls WriteLevel. A new form therefore needs both helpers here and a
// matching Value alias in the class.
#define SLOTFIT_DEFINE_VALUE(Form, Name, Key, Default) \
    LocalStorage::Form##Value LocalStorage::Name() {   \
        return Read##Form(Key, Default);               \
    }                                                  \
    bool LocalStorage::Set##Name(Form##Value value) {  \
        return Write##Form(Key, value);                \
    }
SLOTFIT_LOCAL_STORAGE_VALUES(SLOTFIT_DEFINE_VALUE)
#undef SLOTFIT_DEFINE_VALUE

std::vector<int> LocalStorage::GetCurrentRoomActives() {
    return GetIntArray(CurrentRoomDataKey);
}
bool LocalStorage::SetListRoomActives(const std::vector<int>& list) {
    return SetIntArray(CurrentRoomDataKey, list);
}

std::vector<int> LocalStorage::GetListRoomUnlocks() {
    return GetIntArray(ListRoomUnlockKey);
}
bool LocalStorage::SetListRoomUnlocks(const std::vector<int>& list) {
    return SetIntArray(ListRoomUnlockKey, list);
}

bool LocalStorage::FirstSetupRoom() {
    return !Store().HasKey(CurrentRoomDataKey);
}

DateTime LocalStorage::RoomCoinLastClaimed() {
    SettingsStore& store = Store();
    // The first call starts the claim period by storing the current time; later calls return that
    // same moment until a claim replaces it.
    if (!store.HasString(RoomClaimCoinLastTimeKey)) SetDate(RoomClaimCoinLastTimeKey, Clock::Now());
    if (auto date = GetDate(RoomClaimCoinLastTimeKey)) return *date;
    // Only this class writes the key, so a bad text means a damaged file; now is the harmless answer.
    Log::Errorf("LocalStorage: {} holds no date", RoomClaimCoinLastTimeKey);
    return Clock::Now();
}
bool LocalStorage::SetRoomCoinLastClaimed(const DateTime& value) {
    return SetDate(RoomClaimCoinLastTimeKey, value);
}

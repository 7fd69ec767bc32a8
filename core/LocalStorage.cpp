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
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? INT_MAX : INT_MIN;
}

namespace {

int StoredLevel(const char* key) {
    const int stored = GetInt(key, 1);
    const int level = std::clamp(stored, 1, LocalStorage::TotalLevel);
    if (level != stored) Log::Errorf("LocalStorage: {} holds level {}; read as {}", key, stored, level);
    return level;
}

}  // namespace

int LocalStorage::CurrentLevelID() {
    return StoredLevel(CurrentLevelKey);
}
bool LocalStorage::SetCurrentLevelID(int value) {
    return SetInt(CurrentLevelKey, value);
}

int LocalStorage::LastLevel() {
    return StoredLevel(LastLevelKey);
}
bool LocalStorage::SetLastLevel(int value) {
    return SetInt(LastLevelKey, value);
}

bool LocalStorage::FirstOpen() {
    return GetBool(FirstOpenKey, true);
}
bool LocalStorage::SetFirstOpen(bool value) {
    return SetBool(FirstOpenKey, value);
}

bool LocalStorage::IsSoundEnable() {
    return GetBool(SoundKey, true);
}
bool LocalStorage::SetIsSoundEnable(bool value) {
    return SetBool(SoundKey, value);
}

bool LocalStorage::IsMusicEnable() {
    return GetBool(MusicKey, true);
}
bool LocalStorage::SetIsMusicEnable(bool value) {
    return SetBool(MusicKey, value);
}

bool LocalStorage::IsPassedAllLevel() {
    return GetBool(PassAllLevelKey, false);
}
bool LocalStorage::SetIsPassedAllLevel(bool value) {
    return SetBool(PassAllLevelKey, value);
}

bool LocalStorage::IsRated() {
    return GetBool(RatedKey, false);
}
bool LocalStorage::SetIsRated(bool value) {
    return SetBool(RatedKey, value);
}

int LocalStorage::RateLevel() {
    return GetInt(RateLevelKey, 0);
}
bool LocalStorage::SetRateLevel(int value) {
    return SetInt(RateLevelKey, value);
}

int LocalStorage::CurrentHatID() {
    return GetInt(CurrentHatIDKey, 0);
}
bool LocalStorage::SetCurrentHatID(int value) {
    return SetInt(CurrentHatIDKey, value);
}

int LocalStorage::CurrentSkinID() {
    return GetInt(CurrentSkinIDKey, 0);
}
bool LocalStorage::SetCurrentSkinID(int value) {
    return SetInt(CurrentSkinIDKey, value);
}

int LocalStorage::CurrentVehicleActive() {
    return GetInt(CurrentVehicleActiveKey, 0);
}
bool LocalStorage::SetCurrentVehicleActive(int value) {
    return SetInt(CurrentVehicleActiveKey, value);
}

int LocalStorage::Coin() {
    return GetInt(CoinKey, 0);
}
bool LocalStorage::SetCoin(int value) {
    return SetInt(CoinKey, value);
}

int LocalStorage::TotalCoinEarned() {
    return GetInt(TotalCoinEarnedKey, 0);
}
bool LocalStorage::SetTotalCoinEarned(int value) {
    return SetInt(TotalCoinEarnedKey, value);
}

int LocalStorage::Hint() {
    return GetInt(HintKey, 0);
}
bool LocalStorage::SetHint(int value) {
    return SetInt(HintKey, value);
}

int LocalStorage::Skip() {
    return GetInt(SkipKey, 0);
}
bool LocalStorage::SetSkip(int value) {
    return SetInt(SkipKey, value);
}

int LocalStorage::PowerUp() {
    return GetInt(PowerUpKey, 0);
}
bool LocalStorage::SetPowerUp(int value) {
    return SetInt(PowerUpKey, value);
}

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
    if (!store.HasString(RoomClaimCoinLastTimeKey)) SetDate(RoomClaimCoinLastTimeKey, Clock::Now());
    if (auto date = GetDate(RoomClaimCoinLastTimeKey)) return *date;
    // Only this class writes the key, so a bad text means a damaged file; now is the harmless answer.
    Log::Errorf("LocalStorage: {} holds no date", RoomClaimCoinLastTimeKey);
    return Clock::Now();
}
bool LocalStorage::SetRoomCoinLastClaimed(const DateTime& value) {
    return SetDate(RoomClaimCoinLastTimeKey, value);
}

bool LocalStorage::FirstOpenRoom() {
    return GetBool(FirstOpenRoomKey, false);
}
bool LocalStorage::SetFirstOpenRoom(bool value) {
    return SetBool(FirstOpenRoomKey, value);
}

bool LocalStorage::OpenRoomAtLV5() {
    return GetBool(OpenRoomAtLevel5Key, false);
}
bool LocalStorage::SetOpenRoomAtLV5(bool value) {
    return SetBool(OpenRoomAtLevel5Key, value);
}

bool LocalStorage::OpenRoomAtLV30() {
    return GetBool(OpenRoomAtLevel30Key, false);
}
bool LocalStorage::SetOpenRoomAtLV30(bool value) {
    return SetBool(OpenRoomAtLevel30Key, value);
}

bool LocalStorage::OpenRoomAtLV60() {
    return GetBool(OpenRoomAtLevel60Key, false);
}
bool LocalStorage::SetOpenRoomAtLV60(bool value) {
    return SetBool(OpenRoomAtLevel60Key, value);
}

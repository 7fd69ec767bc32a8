#include "core/LocalStorage.h"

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

void SetInt(const char* key, int value) {
    Store().SetInt(key, value);
}

}  // namespace

bool LocalStorage::GetBool(std::string_view key, bool defaultValue) {
    return Store().GetInt(key, defaultValue ? 1 : 0) == 1;
}

void LocalStorage::SetBool(std::string_view key, bool value) {
    Store().SetInt(key, value ? 1 : 0);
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

void LocalStorage::SetDate(std::string_view key, const DateTime& value) {
    Store().SetString(key, value.ToRoundTrip());
}

int LocalStorage::CurrentLevelID() {
    return GetInt(CurrentLevelKey, 1);
}
void LocalStorage::SetCurrentLevelID(int value) {
    SetInt(CurrentLevelKey, value);
}

int LocalStorage::LastLevel() {
    return GetInt(LastLevelKey, 1);
}
void LocalStorage::SetLastLevel(int value) {
    SetInt(LastLevelKey, value);
}

bool LocalStorage::FirstOpen() {
    return GetBool(FirstOpenKey, true);
}
void LocalStorage::SetFirstOpen(bool value) {
    SetBool(FirstOpenKey, value);
}

bool LocalStorage::IsSoundEnable() {
    return GetBool(SoundKey, true);
}
void LocalStorage::SetIsSoundEnable(bool value) {
    SetBool(SoundKey, value);
}

bool LocalStorage::IsMusicEnable() {
    return GetBool(MusicKey, true);
}
void LocalStorage::SetIsMusicEnable(bool value) {
    SetBool(MusicKey, value);
}

bool LocalStorage::IsPassedAllLevel() {
    return GetBool(PassAllLevelKey, false);
}
void LocalStorage::SetIsPassedAllLevel(bool value) {
    SetBool(PassAllLevelKey, value);
}

bool LocalStorage::IsRated() {
    return GetBool(RatedKey, false);
}
void LocalStorage::SetIsRated(bool value) {
    SetBool(RatedKey, value);
}

int LocalStorage::RateLevel() {
    return GetInt(RateLevelKey, 0);
}
void LocalStorage::SetRateLevel(int value) {
    SetInt(RateLevelKey, value);
}

int LocalStorage::CurrentHatID() {
    return GetInt(CurrentHatIDKey, 0);
}
void LocalStorage::SetCurrentHatID(int value) {
    SetInt(CurrentHatIDKey, value);
}

int LocalStorage::CurrentSkinID() {
    return GetInt(CurrentSkinIDKey, 0);
}
void LocalStorage::SetCurrentSkinID(int value) {
    SetInt(CurrentSkinIDKey, value);
}

int LocalStorage::CurrentVehicleActive() {
    return GetInt(CurrentVehicleActiveKey, 0);
}
void LocalStorage::SetCurrentVehicleActive(int value) {
    SetInt(CurrentVehicleActiveKey, value);
}

int LocalStorage::Coin() {
    return GetInt(CoinKey, 0);
}
void LocalStorage::SetCoin(int value) {
    SetInt(CoinKey, value);
}

int LocalStorage::TotalCoinEarned() {
    return GetInt(TotalCoinEarnedKey, 0);
}
void LocalStorage::SetTotalCoinEarned(int value) {
    SetInt(TotalCoinEarnedKey, value);
}

int LocalStorage::Hint() {
    return GetInt(HintKey, 0);
}
void LocalStorage::SetHint(int value) {
    SetInt(HintKey, value);
}

int LocalStorage::Skip() {
    return GetInt(SkipKey, 0);
}
void LocalStorage::SetSkip(int value) {
    SetInt(SkipKey, value);
}

int LocalStorage::PowerUp() {
    return GetInt(PowerUpKey, 0);
}
void LocalStorage::SetPowerUp(int value) {
    SetInt(PowerUpKey, value);
}

std::vector<int> LocalStorage::GetCurrentRoomActives() {
    return GetIntArray(CurrentRoomDataKey);
}
void LocalStorage::SetListRoomActives(const std::vector<int>& list) {
    SetIntArray(CurrentRoomDataKey, list);
}

std::vector<int> LocalStorage::GetListRoomUnlocks() {
    return GetIntArray(ListRoomUnlockKey);
}
void LocalStorage::SetListRoomUnlocks(const std::vector<int>& list) {
    SetIntArray(ListRoomUnlockKey, list);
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
void LocalStorage::SetRoomCoinLastClaimed(const DateTime& value) {
    SetDate(RoomClaimCoinLastTimeKey, value);
}

bool LocalStorage::FirstOpenRoom() {
    return GetBool(FirstOpenRoomKey, false);
}
void LocalStorage::SetFirstOpenRoom(bool value) {
    SetBool(FirstOpenRoomKey, value);
}

bool LocalStorage::OpenRoomAtLV5() {
    return GetBool(OpenRoomAtLevel5Key, false);
}
void LocalStorage::SetOpenRoomAtLV5(bool value) {
    SetBool(OpenRoomAtLevel5Key, value);
}

bool LocalStorage::OpenRoomAtLV30() {
    return GetBool(OpenRoomAtLevel30Key, false);
}
void LocalStorage::SetOpenRoomAtLV30(bool value) {
    SetBool(OpenRoomAtLevel30Key, value);
}

bool LocalStorage::OpenRoomAtLV60() {
    return GetBool(OpenRoomAtLevel60Key, false);
}
void LocalStorage::SetOpenRoomAtLV60(bool value) {
    SetBool(OpenRoomAtLevel60Key, value);
}

// The game's view of the settings store for the values several features share: progress, counters,
// switches, the character's outfit and vehicle, and the room data. Nothing is cached here: every
// member reads or writes SettingsStore::Current() at once.
//
// Value forms: a bool is the integer 1 or 0 (true exactly when 1 is stored); a date is the round-trip
// text of DateTime; an integer array is PrefsArray's Base64 text.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/time/DateTime.h"

class LocalStorage {
  public:
    static constexpr int TotalLevel = 80;

    // Keys of the members below.
    static constexpr const char* CurrentLevelKey = "CurrentLevelKey";
    static constexpr const char* LastLevelKey = "LastLevelKey";
    static constexpr const char* FirstOpenKey = "FirstOpenKey";
    static constexpr const char* SoundKey = "SoundKey";
    static constexpr const char* MusicKey = "MusicKey";
    static constexpr const char* PassAllLevelKey = "PassAllLevelKey";
    static constexpr const char* RatedKey = "RatedKey";
    static constexpr const char* RateLevelKey = "RateLevelKey";  // shared with the rate popup
    static constexpr const char* CurrentHatIDKey = "CurrentHatIDKey";
    static constexpr const char* CurrentSkinIDKey = "CurrentSkinIDKey";
    static constexpr const char* CurrentVehicleActiveKey = "CurrentVehicleActiveKey";
    static constexpr const char* CoinKey = "CoinKey";
    static constexpr const char* TotalCoinEarnedKey = "TotalCoinEarnedKey";
    static constexpr const char* HintKey = "HintKey";
    static constexpr const char* SkipKey = "SkipKey";
    static constexpr const char* PowerUpKey = "PowerUpKey";
    static constexpr const char* CurrentRoomDataKey = "CurrentRoomDataKey";
    static constexpr const char* ListRoomUnlockKey = "ListRoomUnlockKey";
    static constexpr const char* RoomClaimCoinLastTimeKey = "RoomClaimCoinLastTimeKey";
    static constexpr const char* FirstOpenRoomKey = "FirstOpenRoomKey";
    static constexpr const char* OpenRoomAtLevel5Key = "OpenRoomAtLevel5Key";
    static constexpr const char* OpenRoomAtLevel30Key = "OpenRoomAtLevel30Key";
    static constexpr const char* OpenRoomAtLevel60Key = "OpenRoomAtLevel60Key";

    // Keys that other features own, kept here so no two spell one differently. A trailing comment says
    // what follows a prefix.
    static constexpr const char* LevelStatusKey = "LevelStatusKey";  // + 0-based level index
    static constexpr const char* HasRateKey = "HasRateKey";
    static constexpr const char* LastRewardTime = "LastRewardTime";
    static constexpr const char* LastReward = "LastReward";
    static constexpr const char* LastQuestTime = "LastQuestTime";
    static constexpr const char* QuestAmountWinLevel = "QuestAmountWinLevel";
    static constexpr const char* QuestAmountPassLevel = "QuestAmountPassLevel";
    static constexpr const char* QuestAmountUseHint = "QuestAmountUseHint";
    static constexpr const char* QuestTrophyPointEarned = "QuestTrophyPointEarned";
    static constexpr const char* QuestTrophyPointClaim = "QuestTrophyPointClaim";
    static constexpr const char* DailyQuestID = "DailyQuestID";  // + quest number
    static constexpr const char* TrophyID = "TrophyID";          // + trophy point value
    static constexpr const char* VehiclItem_ = "VehiclItem_";    // + vehicle number
    static constexpr const char* ShopItem_ = "ShopItem_";        // + item type, "_", item number
    static constexpr const char* CROSS_ADS_TOTAL = "CROSS_ADS_TOTAL";
    static constexpr const char* CROSS_ADS_INFO = "CROSS_ADS_INFO";    // + index
    static constexpr const char* first_play_date = "first_play_date";  // "yyyy-MM-dd"

    // Counters stop at the ends of int instead of wrapping.
    static int SaturatingAdd(int a, int b);

    // The plain values, one line a member: its form, name (the getter; the setter is Set + name), key
    // and default. Int and Bool are the store's forms; Level is an int read back within 1..TotalLevel
    // (the nearest valid one, with an error logged).
#define SLOTFIT_LOCAL_STORAGE_VALUES(X)                      \
    X(Level, CurrentLevelID, CurrentLevelKey, 1)             \
    X(Level, LastLevel, LastLevelKey, 1)                     \
    X(Bool, FirstOpen, FirstOpenKey, true)                   \
    X(Bool, IsSoundEnable, SoundKey, true)                   \
    X(Bool, IsMusicEnable, MusicKey, true)                   \
    X(Bool, IsPassedAllLevel, PassAllLevelKey, false)        \
    X(Bool, IsRated, RatedKey, false)                        \
    X(Int, RateLevel, RateLevelKey, 0)                       \
    X(Int, CurrentHatID, CurrentHatIDKey, 0)                 \
    X(Int, CurrentSkinID, CurrentSkinIDKey, 0)               \
    X(Int, CurrentVehicleActive, CurrentVehicleActiveKey, 0) \
    X(Int, Coin, CoinKey, 0)                                 \
    X(Int, TotalCoinEarned, TotalCoinEarnedKey, 0)           \
    X(Int, Hint, HintKey, 0)                                 \
    X(Int, Skip, SkipKey, 0)                                 \
    X(Int, PowerUp, PowerUpKey, 0)                           \
    X(Bool, FirstOpenRoom, FirstOpenRoomKey, false)          \
    X(Bool, OpenRoomAtLV5, OpenRoomAtLevel5Key, false)       \
    X(Bool, OpenRoomAtLV30, OpenRoomAtLevel30Key, false)     \
    X(Bool, OpenRoomAtLV60, OpenRoomAtLevel60Key, false)

    using IntValue = int;
    using LevelValue = int;
    using BoolValue = bool;
#define SLOTFIT_DECLARE_VALUE(Form, Name, Key, Default) \
    static Form##Value Name();                          \
    static bool Set##Name(Form##Value value);
    SLOTFIT_LOCAL_STORAGE_VALUES(SLOTFIT_DECLARE_VALUE)
#undef SLOTFIT_DECLARE_VALUE

    static std::vector<int> GetCurrentRoomActives();
    static bool SetListRoomActives(const std::vector<int>& list);
    static std::vector<int> GetListRoomUnlocks();
    static bool SetListRoomUnlocks(const std::vector<int>& list);
    // True until the room data has been stored once, even as an empty list.
    static bool FirstSetupRoom();
    // Stores the current time first when nothing is stored yet.
    static DateTime RoomCoinLastClaimed();
    static bool SetRoomCoinLastClaimed(const DateTime& value);

    // Setters return false when the value did not reach the settings file (the store logs why, keeps
    // the value for this run and tries again with later writes).

    // The value forms, for every feature's keys.
    static bool GetBool(std::string_view key, bool defaultValue);
    static bool SetBool(std::string_view key, bool value);
    // Empty when absent; empty with an error logged when the text is not an integer array.
    static std::vector<int> GetIntArray(std::string_view key);
    static bool SetIntArray(std::string_view key, const std::vector<int>& values);
    // None when absent or not in the round-trip form.
    static std::optional<DateTime> GetDate(std::string_view key);
    static bool SetDate(std::string_view key, const DateTime& value);
};

// A returning player's settings written into a data folder before the game starts there: levels 1 to
// `passedThrough` passed, the run standing at `current` (open), and a coin balance.
#pragma once

#include <filesystem>

#include "core/LocalStorage.h"
#include "game/LevelData.h"
#include "game/LevelState.h"
#include "platform/storage/SettingsStore.h"

inline bool SeedPlayer(const std::filesystem::path& folder, int passedThrough, int current, int coins = 0) {
    SettingsStore store;
    if (!store.Open(folder)) return false;
    store.MakeCurrent();
    LocalStorage::SetFirstOpen(false);
    for (int n = 1; n <= passedThrough; ++n) store.SetInt(LevelData::KeyOf(n - 1), int(LevelState::Pass));
    if (current > passedThrough) store.SetInt(LevelData::KeyOf(current - 1), int(LevelState::Processing));
    LocalStorage::SetLastLevel(current);
    LocalStorage::SetCurrentLevelID(current);
    LocalStorage::SetCoin(coins);
    store.Save();
    SettingsStore::ClearCurrent();
    return true;
}

/*
 * Reading fills the in-memory state on first use and writing updates memory and store together, so
 * the two agree after either call.
 */
#include "game/LevelData.h"

#include "core/LocalStorage.h"
#include "platform/storage/SettingsStore.h"

std::string LevelData::KeyOf(int id) {
    // Level 5 has id 4, so its key ends in 4.
    return std::string(LocalStorage::LevelStatusKey) + std::to_string(id);
}

LevelState LevelData::State() {
    if (state == LevelState::Null)
        state = static_cast<LevelState>(SettingsStore::Current().GetInt(KeyOf(id), int(LevelState::Lock)));
    return state;
}

void LevelData::SetState(LevelState value) {
    state = value;
    SettingsStore::Current().SetInt(KeyOf(id), int(value));
}

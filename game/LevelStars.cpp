#include "game/LevelStars.h"

#include <algorithm>

#include "platform/storage/SettingsStore.h"

int LevelStars::For(int drags, int fewest) {
    // A level whose fewest is unknown pays the least rather than a free best.
    if (fewest <= 0) return 1;
    if (drags <= fewest) return kMost;
    if (drags <= 2 * fewest) return 2;
    return 1;
}

int LevelStars::Best(int level) {
    return std::clamp(SettingsStore::Current().GetInt(KeyOf(level), 0), 0, kMost);
}

bool LevelStars::Keep(int level, int stars) {
    stars = std::clamp(stars, 0, kMost);
    if (stars <= Best(level)) return true;
    return SettingsStore::Current().SetInt(KeyOf(level), stars);
}

std::string LevelStars::KeyOf(int level) {
    return "slotfit.stars." + std::to_string(level);
}

// Storage: where the player's files live. One folder holds the settings file, the promotion cache and
// the simulators' logs and configuration.
#pragma once

#include <filesystem>

class DataFolder {
  public:
    // The folder, in order of preference: the override (the app's --data-dir), $SLOTFIT_DATA_DIR,
    // $XDG_DATA_HOME/slotfit, ~/.local/share/slotfit. Created when missing.
    static std::filesystem::path Get();
    // Same choice without touching the disk.
    static std::filesystem::path Resolve();
    // An empty path clears the override.
    static void SetOverride(const std::filesystem::path& folder);
    // Creates the folder (and its parents); false, with an error logged, when that fails.
    static bool Ensure(const std::filesystem::path& folder);
    // A new empty folder under the system's temporary folder (slotfit-XXXXXX); empty, with an error
    // logged, when none could be made.
    static std::filesystem::path MakeTemporary();
};

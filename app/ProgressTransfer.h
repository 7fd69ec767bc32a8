// --export-progress and --import-progress: the player's progress written to, or replaced from, one
// portable file (game/ProgressFile). Runs on the data folder the game would use, held under its lock,
// with no scene built.
#pragma once

#include <filesystem>
#include <iosfwd>

class SettingsStore;

class ProgressTransfer {
  public:
    explicit ProgressTransfer(SettingsStore& store) : store_(store) {}

    // 0 when the file was written; 1 (said on `err`) when it could not be.
    int Export(const std::filesystem::path& file, std::ostream& out, std::ostream& err);
    // 0 when the progress was replaced by the file's; 1 (said on `err`) when the file was refused or
    // the replacement failed, with the progress as it was. The current progress is backed up beside the
    // file first; without a backup nothing is replaced.
    int Import(const std::filesystem::path& file, std::ostream& out, std::ostream& err);

  private:
    // Writes `text` to `file` through a temporary file renamed over it; false with `why` set.
    static bool WriteWhole(const std::filesystem::path& file, const std::string& text, std::string& why);

    SettingsStore& store_;
};

// The player's progress written to, or replaced from, one portable file (game/ProgressFile): the
// desktop's --export-progress and --import-progress (on the data folder the game would use, held under
// its lock, with no scene built), and the browser's download and upload in the settings panel.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>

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
    // The same for a file's text that arrived some other way (`name` says which file in messages); the
    // backup goes into `backupFolder`.
    int ImportText(const std::string& text, const std::string& name,
                   const std::filesystem::path& backupFolder, std::ostream& out, std::ostream& err);
    // The file's text for the current progress.
    std::string ExportText() const;

  private:
    // Writes `text` to `file` through a temporary file renamed over it; false with `why` set.
    static bool WriteWhole(const std::filesystem::path& file, const std::string& text, std::string& why);

    SettingsStore& store_;
};

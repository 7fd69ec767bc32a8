/*
 * Moves progress between the settings store and a portable file, reporting each result both to the
 * log and to the caller's stream. Export takes the store's values, has ProgressFile turn them into
 * text and writes that through WriteWhole. Import checks and reads the file, then hands its text
 * to ImportText, which also serves text that came without a file. ImportText keeps a strict order:
 * validate, back up the current progress, and only then replace it.
 */
#include "game/ProgressTransfer.h"

#include <fmt/format.h>
#include <unistd.h>

#include <fstream>
#include <ostream>
#include <sstream>
#include <system_error>

#include "game/ProgressFile.h"
#include "platform/log/Log.h"
#include "platform/storage/SettingsStore.h"
#include "platform/time/Clock.h"

namespace {

size_t Count(const SettingsStore::Values& v) {
    return v.ints.size() + v.floats.size() + v.texts.size();
}

// A name for the backup that sorts by time and never replaces an earlier one.
std::filesystem::path BackupIn(const std::filesystem::path& folder) {
    const DateTime now = Clock::Now();
    // The first 19 characters end at the seconds, so the fraction and whatever follows it stay out
    // of the name.
    std::string stamp = now.ToRoundTrip().substr(0, 19);  // yyyy-MM-ddTHH:mm:ss
    // Some file systems do not allow colons in names. 13:05:09 becomes 13-05-09, which still sorts
    // by time.
    for (char& c : stamp)
        if (c == ':') c = '-';
    std::filesystem::path backup = folder / ("slotfit-progress-backup-" + stamp + ".json");
    std::error_code ec;
    // A second backup within the same second gets "-2", the next "-3". If the folder cannot be
    // examined, exists gives false and the loop ends; the write that follows then reports the
    // trouble.
    for (int n = 2; std::filesystem::exists(backup, ec); ++n)
        backup = folder / fmt::format("slotfit-progress-backup-{}-{}.json", stamp, n);
    return backup;
}

// Returns the exit code 1, so callers can return its result directly. The message promises
// unchanged progress, so it must not be used once ReplaceAll has succeeded.
int Refuse(const std::string& name, const std::string& why, std::ostream& err) {
    Log::Errorf("Progress import from {} refused: {}", name, why);
    err << "slotfit: " << name << " was not imported: " << why << ". Your progress is unchanged.\n";
    return 1;
}

}  // namespace

bool ProgressTransfer::WriteWhole(const std::filesystem::path& file, const std::string& text,
                                  std::string& why) {
    std::filesystem::path temp = file;
    // The temporary file sits beside the target because a rename cannot cross file systems, and
    // the process id keeps two running processes apart: save.json becomes save.json.4321.tmp.
    temp += fmt::format(".{}.tmp", ::getpid());
    {
        // The inner block closes the stream before the rename.
        std::ofstream f(temp, std::ios::binary | std::ios::trunc);
        f << text;
        // Pushes buffered text out now, so that a full disk shows in the check below. A failed
        // open ends up there too.
        f.flush();
        if (!f) {
            why = "it could not be written";
            std::error_code ec;
            std::filesystem::remove(temp, ec);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        // Taken before the removal below, which overwrites ec.
        why = ec.message();
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

std::string ProgressTransfer::ExportText() const {
    return ProgressFile::Write(store_.AllValues(), Clock::Now().ToRoundTrip());
}

int ProgressTransfer::Export(const std::filesystem::path& file, std::ostream& out, std::ostream& err) {
    // Taken once, so the number reported is that of the values written.
    const SettingsStore::Values values = store_.AllValues();
    std::string why;
    if (!WriteWhole(file, ProgressFile::Write(values, Clock::Now().ToRoundTrip()), why)) {
        Log::Errorf("Progress export to {} failed: {}", file.string(), why);
        err << "slotfit: the progress could not be written to " << file.string() << ": " << why << "\n";
        return 1;
    }
    Log::Infof("Progress exported to {} ({} values)", file.string(), Count(values));
    out << "Progress exported to " << file.string() << " (" << Count(values) << " values)\n";
    return 0;
}

int ProgressTransfer::Import(const std::filesystem::path& file, std::ostream& out, std::ostream& err) {
    auto refuse = [&](const std::string& why) { return Refuse(file.string(), why, err); };
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return refuse("it is not a file that can be read");
    // The size is checked before reading, so an oversized file is never loaded into memory.
    const auto size = std::filesystem::file_size(file, ec);
    if (ec) return refuse("it cannot be read");
    if (size > ProgressFile::MaxFileBytes) return refuse("the file is too large to be a progress file");
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // A file that could not be opened leaves the stream failed but not at its end.
    if (!in && !in.eof()) return refuse("it cannot be read");

    // A bare name such as save.json has an empty parent path; its backup goes into the current
    // folder.
    return ImportText(text.str(), file.string(), file.has_parent_path() ? file.parent_path() : ".", out, err);
}

int ProgressTransfer::ImportText(const std::string& text, const std::string& name,
                                 const std::filesystem::path& backupFolder, std::ostream& out,
                                 std::ostream& err) {
    auto refuse = [&](const std::string& why) { return Refuse(name, why, err); };
    // Checked again here because text can arrive without passing through Import.
    if (text.size() > ProgressFile::MaxFileBytes)
        return refuse("the file is too large to be a progress file");
    std::string why;
    const auto values = ProgressFile::Read(text, why);
    if (!values) return refuse(why);

    const std::filesystem::path backup = BackupIn(backupFolder);
    // Without a written backup the function returns here, before the store is touched.
    if (!WriteWhole(backup, ProgressFile::Write(store_.AllValues(), Clock::Now().ToRoundTrip()), why))
        return refuse("the current progress could not be backed up to " + backup.string() + " (" + why + ")");
    if (!store_.ReplaceAll(*values)) return refuse("the settings could not be written");
    store_.Save();
    Log::Infof("Progress imported from {} ({} values); the earlier progress is in {}", name, Count(*values),
               backup.string());
    out << "Progress imported from " << name << " (" << Count(*values)
        << " values). Your earlier progress is kept in " << backup.string() << "\n";
    return 0;
}

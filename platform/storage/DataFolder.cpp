/*
 * Chooses the folder for the player's files and creates it on demand. Resolve walks the candidates
 * afresh on each call, so a new override or environment value counts from the next Get. Get
 * returns the path even when Ensure failed, so callers learn of that only through the log or by
 * calling Ensure themselves.
 */
#include "platform/storage/DataFolder.h"

#include <cstdlib>
#include <mutex>
#include <string>
#include <system_error>

#include "platform/log/Log.h"

namespace {

// Guards g_override, which SetOverride writes and Resolve reads.
std::mutex g_mutex;
std::filesystem::path g_override;

// An unset or empty variable counts as absent; XDG also ignores relative paths.
const char* EnvOrNull(const char* name) {
    const char* v = std::getenv(name);
    return v && *v ? v : nullptr;
}

}  // namespace

std::filesystem::path DataFolder::Resolve() {
    {
        std::lock_guard lock(g_mutex);
        if (!g_override.empty()) return g_override;
    }
    if (const char* dir = EnvOrNull("SLOTFIT_DATA_DIR")) return dir;
    if (const char* xdg = EnvOrNull("XDG_DATA_HOME"); xdg && std::filesystem::path(xdg).is_absolute())
        return std::filesystem::path(xdg) / "slotfit";
    if (const char* home = EnvOrNull("HOME")) return std::filesystem::path(home) / ".local/share/slotfit";
    // No home at all (a bare service account): keep the data next to where we run rather than nowhere.
    Log::Warning("Data folder: no HOME set, using ./slotfit-data");
    return "slotfit-data";
}

std::filesystem::path DataFolder::Get() {
    std::filesystem::path folder = Resolve();
    Ensure(folder);
    return folder;
}

void DataFolder::SetOverride(const std::filesystem::path& folder) {
    std::lock_guard lock(g_mutex);
    g_override = folder;
}

bool DataFolder::Ensure(const std::filesystem::path& folder) {
    std::error_code ec;
    // With an error_code a failed query gives false instead of throwing, and a missing folder goes
    // on to be created.
    if (std::filesystem::is_directory(folder, ec)) return true;
    std::filesystem::create_directories(folder, ec);
    if (ec || !std::filesystem::is_directory(folder)) {
        Log::Errorf("Data folder: cannot create {}: {}", folder.string(), ec ? ec.message() : "not a folder");
        return false;
    }
    return true;
}

std::filesystem::path DataFolder::MakeTemporary() {
    std::error_code ec;
    std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) base = "/tmp";
    std::string pattern = (base / "slotfit-XXXXXX").string();
    // mkdtemp replaces the six X characters in place, so it needs a writable string, which
    // afterwards holds the finished path.
    if (!mkdtemp(pattern.data())) {
        Log::Errorf("Data folder: cannot make a temporary folder under {}", base.string());
        return {};
    }
    return pattern;
}

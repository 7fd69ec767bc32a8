// Storage: the player's key-value settings. Integer, float and text slots are kept apart (one key may
// hold a value of each kind). Reads are served from an in-memory mirror; every write goes through to
// the SQLite file `settings.db` at once, as its own transaction, so a value whose write returned
// survives a crash of the process. The file runs in WAL mode with synchronous=NORMAL and is held
// exclusively while open (a second process using the same folder gets a memory-only store); Save()
// checkpoints, which also makes earlier writes safe against power loss.
//
// A file that cannot be opened or fails its integrity check is moved aside (settings.db.corrupt-...)
// with an error logged, and a fresh store starts: bad data on disk never stops the game.
#pragma once

#include <atomic>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

class SettingsStore {
  public:
    static constexpr const char* FileName = "settings.db";

    // A store that keeps values in memory only, until Open succeeds.
    SettingsStore();
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // Opens (or creates) `folder`/settings.db and loads every value. False when no file could be used;
    // the store then keeps values in memory only, with the reason logged.
    bool Open(const std::filesystem::path& folder);
    // Checkpoints and closes the file; the store is empty and memory-only afterwards.
    void Close();
    bool IsFileBacked() const;
    std::filesystem::path FilePath() const;

    // The store game code reads and writes. When no store was made current, a memory-only store
    // (with a warning logged), so nothing touches a file no one chose.
    static SettingsStore& Current();
    void MakeCurrent();
    static void ClearCurrent();

    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    // Setters return false when the value could not be written to the file (logged); the value is
    // still kept for this run.
    bool SetInt(std::string_view key, int value);
    bool SetFloat(std::string_view key, float value);
    bool SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;  // of any kind
    bool HasInt(std::string_view key) const;
    bool HasFloat(std::string_view key) const;
    bool HasString(std::string_view key) const;

    void DeleteKey(std::string_view key);  // every kind
    void DeleteAll();
    // Checkpoints the journal into the main file.
    void Save();

  private:
    enum Kind { kInt = 0, kFloat = 1, kText = 2, kKinds = 3 };

    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    template <typename V>
    using Map = std::unordered_map<std::string, V, KeyHash, std::equal_to<>>;

    struct Mirror {
        Map<int> ints;
        Map<float> floats;
        Map<std::string> texts;
    };

    enum class OpenResult { Ok, Busy, Bad };
    OpenResult TryOpen(const std::filesystem::path& file, Mirror& loaded, std::string& why);
    bool Load(Mirror& loaded);
    void CloseDb();
    void MoveAside(const std::filesystem::path& file);
    // Runs one prepared upsert of `kind`; value already bound at index 2.
    bool StepUpsert(Kind kind, std::string_view key);
    bool StepDelete(Kind kind, std::string_view key);
    bool Exec(const char* sql);
    void LogDbError(std::string_view what) const;

    mutable std::mutex mutex_;
    Mirror mirror_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_[kKinds] = {};
    sqlite3_stmt* delete_[kKinds] = {};
    std::filesystem::path file_;

    static std::atomic<SettingsStore*> current_;
    static std::atomic<bool> fallbackWarned_;  // once per stretch without a current store
};

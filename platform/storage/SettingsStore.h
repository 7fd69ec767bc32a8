// Storage: the player's key-value settings. Integer, float and text slots are kept apart (one key may
// hold a value of each kind). Reads are served from an in-memory mirror; every write goes through to
// the SQLite file `settings.db` at once, as its own transaction, so a value whose write returned
// survives a crash of the process. The file runs in WAL mode with synchronous=NORMAL and is held
// exclusively while open (a second process using the same folder gets a memory-only store); Save()
// checkpoints, which also makes earlier writes safe against power loss.
//
// A file that is not a database, fails its integrity check or holds tables other than the store's is
// moved aside (settings.db.corrupt-...) with an error logged, and a fresh store starts: bad data on disk
// never stops the game. A file that can
// be read but not written (read-only file or folder, full disk) is not corrupt: its values are read
// (from a private copy when need be), the file is left as found, and saving is reported as failing.
//
// A write that does not reach the file returns false, is logged, and stays pending: every later write
// (and Save) tries the pending ones again, and a file that could not be used at start is tried again
// now and then. SavingFails() tells the game to say so.
//
// Checkpoints are the store's own (Save, and every kCheckpointEvery writes; a window defers the latter
// to the idle time between its frames, since one takes milliseconds). After each one the main
// file's fingerprint is recorded in settings.db-owner, so a journal found beside a file that was since
// replaced (a restored backup) is set aside instead of being replayed over it.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <set>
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

    // The store game code reads and writes: the one made current in the running engine, else the one
    // made current before any engine ran (main opens it first). With none, a memory-only store of the
    // run (with a warning logged), so nothing touches a file no one chose.
    static SettingsStore& Current();
    // The current store, or none (no memory-only stand-in, no warning).
    static SettingsStore* CurrentIfAny();
    // For the running engine, or for every engine without one of its own when no engine runs.
    void MakeCurrent();
    static void ClearCurrent();

    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    // Setters return false when the value could not be written to the file (logged); the value is
    // still kept for this run and written by a later successful write. A store that was never opened
    // keeps values in memory by design and returns true.
    bool SetInt(std::string_view key, int value);
    bool SetFloat(std::string_view key, float value);
    bool SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;  // of any kind
    bool HasInt(std::string_view key) const;
    bool HasFloat(std::string_view key) const;
    bool HasString(std::string_view key) const;

    void DeleteKey(std::string_view key);  // every kind
    void DeleteAll();

    // Every stored value, sorted by key within each kind (an export, a backup).
    struct Values {
        std::map<std::string, int, std::less<>> ints;
        std::map<std::string, float, std::less<>> floats;
        std::map<std::string, std::string, std::less<>> texts;
        bool operator==(const Values&) const = default;
    };
    Values AllValues() const;
    // Replaces every value by `values` in one file transaction: afterwards the store holds exactly
    // them, or (false, logged) it holds what it held before, in memory and on file.
    bool ReplaceAll(const Values& values);
    // Writes what is pending and checkpoints the journal into the main file.
    void Save();
    // Leaves the checkpoint that every kCheckpointEvery writes bring to CheckpointIfDue, called when
    // no frame is waiting; a write checkpoints itself only when kDeferredLimit writes went by unsaved.
    void SetDeferCheckpoints(bool defer);
    bool CheckpointDue() const;
    // The checkpoint, when enough writes asked for one; whether one ran.
    bool CheckpointIfDue();

    // True from the first write that did not reach the file (or an Open that left the file unusable)
    // until every pending value has been written.
    bool SavingFails() const { return savingFails_.load(std::memory_order_acquire); }
    // Why saving fails (empty while it works).
    std::string SaveProblem() const;
    // Where Open moved an unusable file (empty when it did not), so the player can be told.
    std::filesystem::path SetAside() const;
    // File transactions that wrote values so far (one a lone write, one a Transaction), so a grant can
    // be shown to land whole.
    uint64_t FileTransactions() const {
        std::lock_guard lock(mutex_);
        return fileTransactions_;
    }
    // Goes up by one each time saving starts to fail, so a notice can show once per stretch.
    uint64_t FailureStretch() const { return failureStretch_.load(std::memory_order_acquire); }

    // Groups writes that belong together (a won level and its coins): the values set while one is alive
    // only queue, and reach the file in one transaction at Commit (or when it ends), so a kill leaves
    // all of them or none. Nested ones join the outermost.
    class Transaction {
      public:
        explicit Transaction(SettingsStore& store = SettingsStore::Current());
        ~Transaction() { Commit(); }
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        // False when the values did not reach the file (they stay pending, as for any failed write).
        bool Commit();

      private:
        SettingsStore& store_;
        bool done_ = false;
    };

    static constexpr int kCheckpointEvery = 1000;
    static constexpr int kDeferredLimit = 4 * kCheckpointEvery;
    static constexpr double kReopenInterval = 5.0;  // seconds between tries of an unusable file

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

    enum class OpenResult { Ok, Busy, Bad, Unwritable };
    OpenResult TryOpen(const std::filesystem::path& file, Mirror& loaded, std::string& why);
    // Reads a file that cannot be written, through a private copy; false when it cannot be read.
    bool ReadUnwritable(const std::filesystem::path& file, Mirror& loaded);
    // A journal left beside a file it does not belong to is moved aside before SQLite can replay it.
    void SetAsideStaleJournal(const std::filesystem::path& file);
    // Checkpoints and records the main file's fingerprint (see the top of this file).
    bool Checkpoint();
    void MarkPending(Kind kind, std::string_view key);
    // Writes every pending value from the mirror; false when one could not be written.
    bool FlushPending();
    // Tries an unusable file again when kReopenInterval has passed since the last try.
    void MaybeReopen();
    // Reopens when due, writes what is pending, and records the outcome; false when not all was written.
    bool Persist(const std::string& what);
    void NoteFailure(const std::string& why);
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
    std::filesystem::path setAside_;   // where Open moved an unusable file
    std::filesystem::path retryFile_;  // a file that could not be used at Open, tried again later
    double nextRetry_ = 0;             // steady seconds
    bool opened_ = false;              // Open was called: a failed write is a real failure
    bool pendingDeleteAll_ = false;
    int transactionDepth_ = 0;
    std::set<std::pair<int, std::string>> pending_;  // (kind, key) whose file copy is stale
    int writesSinceCheckpoint_ = 0;
    uint64_t fileTransactions_ = 0;
    bool deferCheckpoints_ = false;
    std::string saveProblem_;
    std::atomic<bool> savingFails_{false};
    std::atomic<uint64_t> failureStretch_{0};

    // Runs hold it weakly: a run never reaches a store that is gone.
    std::shared_ptr<SettingsStore*> self_ = std::make_shared<SettingsStore*>(this);
};

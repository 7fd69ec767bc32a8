/*
 * Keeps settings in an in-memory mirror that answers reads, and writes changes through to a SQLite
 * file in WAL mode. A setter updates the mirror, queues the key and calls Persist, which reopens a
 * lost file when due and flushes the queue; a failed flush leaves the queue for the next one. Open
 * uses the file, moves a damaged one aside, or reads an unwritable one through a copy. The store
 * runs its own checkpoints and records the main file's fingerprint after each, so a journal beside
 * a replaced file is recognised. Private helpers take no lock and rely on their caller holding
 * mutex_.
 */
#include "platform/storage/SettingsStore.h"

#include <sqlite3.h>

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <climits>
#include <fstream>
#include <system_error>
#include <vector>

#include "platform/log/Log.h"
#include "platform/run/RunState.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PersistentFolder.h"
#include "platform/time/Clock.h"

namespace {

// Indexed by Kind: Load reads kTables[k] and switches on the same k, so the order here must stay
// that of the Kind values.
constexpr const char* kTables[] = {"ints", "floats", "texts"};

// Run at each open and without effect on tables that exist. TablesAreOurs demands the same names,
// types, NOT NULL marks and keys, so a change made only here would have the store's own files
// moved aside as bad.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS ints(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID;"
    "CREATE TABLE IF NOT EXISTS floats(key TEXT PRIMARY KEY NOT NULL, value REAL NOT NULL) WITHOUT ROWID;"
    "CREATE TABLE IF NOT EXISTS texts(key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL) WITHOUT ROWID;";

// Type of the value column of the table at the same index in kTables.
constexpr const char* kValueTypes[] = {"INTEGER", "REAL", "TEXT"};

// SQLite reports a column type as it was spelled in CREATE TABLE, so case is ignored. The casts
// matter because toupper is undefined for negative char values.
bool SameWord(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) ==
                      std::toupper(static_cast<unsigned char>(y));
           });
}

// The file's tables are the store's own: none yet (a new file), or exactly ints, floats and texts, each
// a text key and a value of its kind. A schema edited in place passes the integrity check and still
// leaves the values unreadable, so anything else is a bad file; `why` says what was found.
bool TablesAreOurs(sqlite3* db, std::string& why) {
    // A null column becomes an empty string, since std::string cannot be built from a null
    // pointer.
    auto column = [](sqlite3_stmt* st, int i) {
        const char* t = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
        return std::string(t ? t : "");
    };
    std::vector<std::string> names;
    sqlite3_stmt* st = nullptr;
    // The underscore is escaped because LIKE takes a bare one for any single character; names
    // starting with sqlite_ belong to SQLite itself.
    if (sqlite3_prepare_v2(
            db,
            "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' "
            "ESCAPE '\\' ORDER BY name",
            -1, &st, nullptr) != SQLITE_OK) {
        why = std::string("its schema cannot be read: ") + sqlite3_errmsg(db);
        return false;
    }
    while (sqlite3_step(st) == SQLITE_ROW) names.push_back(column(st, 0));
    sqlite3_finalize(st);
    if (names.empty()) return true;
    // The query sorts by name, so the expected list is alphabetical and not in kTables order.
    if (names != std::vector<std::string>{"floats", "ints", "texts"}) {
        why = "its tables are not the store's:";
        for (const std::string& n : names) why += " " + n;
        return false;
    }
    for (int k = 0; k < 3; ++k) {
        if (sqlite3_prepare_v2(db, "SELECT name, type, \"notnull\", pk FROM pragma_table_info(?1)", -1, &st,
                               nullptr) != SQLITE_OK) {
            why = std::string("its schema cannot be read: ") + sqlite3_errmsg(db);
            return false;
        }
        sqlite3_bind_text(st, 1, kTables[k], -1, SQLITE_STATIC);
        int rows = 0;
        bool good = true;
        while (sqlite3_step(st) == SQLITE_ROW) {
            const bool key = rows == 0;
            // For floats the rows must read key, TEXT, 1, 1 and then value, REAL, 1, 0. A third
            // column fails on `rows < 2`.
            good = good && rows < 2 && column(st, 0) == (key ? "key" : "value") &&
                   SameWord(column(st, 1), key ? "TEXT" : kValueTypes[k]) && sqlite3_column_int(st, 2) == 1 &&
                   sqlite3_column_int(st, 3) == (key ? 1 : 0);
            ++rows;
        }
        sqlite3_finalize(st);
        // The row count catches a table with too few columns, whose rows may all have matched.
        if (!good || rows != 2) {
            why = fmt::format("its table {} is not the store's", kTables[k]);
            return false;
        }
    }
    return true;
}

// The low byte of an extended result code is its primary code: SQLITE_BUSY_SNAPSHOT is 517, and
// 517 & 0xff gives 5, SQLITE_BUSY. TryOpen turns extended codes on, so the mask is needed.
bool IsBusy(int rc) {
    rc &= 0xff;
    return rc == SQLITE_BUSY || rc == SQLITE_LOCKED;
}

// Builds a name from the file, the tag and the current time. If that name exists, a counter
// starting at 2 is added (base, base-2, base-3), so a main file set aside within the same second
// is not overwritten.
std::string AsideName(const std::filesystem::path& file, const char* tag = "corrupt") {
    const DateTime now = Clock::Now();
    const std::string base =
        file.string() + fmt::format(".{}-{:04}{:02}{:02}-{:02}{:02}{:02}", tag, now.Year(), now.Month(),
                                    now.Day(), now.Hour(), now.Minute(), now.Second());
    std::string name = base;
    for (int n = 2; std::filesystem::exists(name); ++n) name = base + "-" + std::to_string(n);
    return name;
}

// The codes that let TryOpen's `fail` call a file bad, which gets it moved aside; with any other
// code the file stays where it is.
bool IsCorrupt(int rc) {
    rc &= 0xff;
    return rc == SQLITE_CORRUPT || rc == SQLITE_NOTADB || rc == SQLITE_FORMAT;
}

// Seconds on a clock that does not jump, so setting the system time neither delays nor hurries the
// next reopen.
double SteadyNow() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// The suffix goes after the whole name, extension included, because that is how SQLite names its
// -wal and -shm files.
std::filesystem::path Side(const std::filesystem::path& file, const char* suffix) {
    return file.string() + suffix;
}

// Size and a hash of the whole file, so a replaced file differs even when its size and times were kept.
// Empty when the file cannot be read.
std::string Fingerprint(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return "";
    // The result is kept on disk in the owner record. Changing the constants or the format would
    // make existing records mismatch, and a journal still holding values would then be set aside
    // as stale.
    uint64_t hash = 1469598103934665603ull;
    uint64_t size = 0;
    char buffer[8192];
    // The last read is usually short and sets the fail state, so gcount decides whether bytes
    // remain. For 10000 bytes the reads give 8192, then 1808 with the stream failed, then 0, which
    // ends the loop.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        const std::streamsize n = in.gcount();
        for (std::streamsize i = 0; i < n; ++i) {
            // Without the cast a signed char above 127 would sign-extend into the upper bits, and
            // the hash would differ between platforms.
            hash ^= uint8_t(buffer[i]);
            hash *= 1099511628211ull;
        }
        size += uint64_t(n);
    }
    return fmt::format("{} {:016x}", size, hash);
}

// Gives the first line of the record, or an empty string when there is none, which JournalIsStale
// treats as no checkpoint recorded.
std::string ReadOwner(const std::filesystem::path& file) {
    std::ifstream in(Side(file, "-owner"), std::ios::binary);
    std::string text;
    std::getline(in, text);
    return text;
}

// Replaces the record in one rename, so a kill leaves the old record or the new one.
bool WriteOwner(const std::filesystem::path& file, const std::string& text) {
    const std::filesystem::path owner = Side(file, "-owner");
    // The temporary file lies beside the record, so the rename stays within one file system.
    const std::filesystem::path temp = Side(file, "-owner.tmp");
    {
        // The inner scope closes the stream before the rename. Flushing first makes a full disk
        // show in the stream's state, and the old record is then left alone.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << text << "\n";
        out.flush();
        if (!out) return false;
    }
    std::error_code ec;
    std::filesystem::rename(temp, owner, ec);
    if (ec) std::filesystem::remove(temp, ec);
    return !ec;
}

// A journal belongs to the main file when the record of the last checkpoint matches it, or when no
// checkpoint was recorded (a checkpoint under way, or a file from before records were kept).
bool JournalIsStale(const std::filesystem::path& file) {
    std::error_code ec;
    const std::filesystem::path wal = Side(file, "-wal");
    // An empty journal has nothing to replay, and a TRUNCATE checkpoint leaves it that way.
    if (!std::filesystem::exists(wal, ec) || std::filesystem::file_size(wal, ec) == 0 || ec) return false;
    // Beside a file that is no database the journal goes aside with it (the corrupt file's handling).
    char header[16] = {};
    std::ifstream(file, std::ios::binary).read(header, sizeof header);
    // The length is given so that the closing zero byte counts as the sixteenth. A file shorter
    // than the header leaves zeros in the buffer and does not match.
    if (std::string_view(header, sizeof header) != std::string_view("SQLite format 3\0", 16)) return false;
    // With automatic checkpoints off, the main file changes only during Checkpoint, so a
    // fingerprint recorded after the last one still fits unless the file was replaced.
    const std::string owner = ReadOwner(file);
    if (owner.rfind("file ", 0) != 0) return false;
    // The record reads "file " followed by what Fingerprint returned; dropping 5 characters leaves
    // the part to compare.
    return owner.substr(5) != Fingerprint(file);
}

// "file:" URI of a path, for SQLite's immutable read-only open.
std::string FileUri(const std::filesystem::path& file) {
    // Bytes outside the plain set are percent-encoded: a space becomes %20, and a question mark in
    // a folder name becomes %3F and does not start the query part early.
    std::string uri = "file:";
    for (unsigned char c : file.string()) {
        if (std::isalnum(c) || c == '/' || c == '.' || c == '-' || c == '_')
            uri += char(c);
        else
            uri += fmt::format("%{:02X}", c);
    }
    return uri + "?immutable=1";
}

}  // namespace

namespace {

// A run's choice of store. A run that made no choice uses the default run's.
struct CurrentStore {
    bool chosen = false;
    // Held weakly: once the last owner of the pointer behind self_ is gone, lock() gives null and
    // Current falls back instead of reaching a dead store.
    std::weak_ptr<SettingsStore*> store;
    // Made on first need and then kept, so values set while no store is open can still be read
    // back. It is never opened, so its setters stop at the mirror.
    std::unique_ptr<SettingsStore> memoryOnly;
    bool warned = false;  // once per stretch without a store
};

}  // namespace

SettingsStore::SettingsStore() = default;

SettingsStore::~SettingsStore() {
    Close();
}

// Looks up the calling run's choice, or the default run's if it made none. If that store is gone,
// the fallback and the warning belong to the calling run, even where the default run's choice was
// consulted.
SettingsStore& SettingsStore::Current() {
    CurrentStore& run = CurrentRun<CurrentStore>();
    CurrentStore& chosen = run.chosen ? run : RunState::Default().Get<CurrentStore>();
    // The shared pointer holds a pointer to the store, hence two dereferences.
    if (auto store = chosen.store.lock()) return **store;
    if (!run.memoryOnly) run.memoryOnly = std::make_unique<SettingsStore>();
    if (!run.warned) {
        run.warned = true;
        Log::Warning("Settings store: none open, values are kept in memory only");
    }
    return *run.memoryOnly;
}

// The same lookup as Current, but it gives null when no store is there and neither makes a
// fallback nor warns.
SettingsStore* SettingsStore::CurrentIfAny() {
    CurrentStore& run = CurrentRun<CurrentStore>();
    CurrentStore& chosen = run.chosen ? run : RunState::Default().Get<CurrentStore>();
    auto store = chosen.store.lock();
    return store ? *store : nullptr;
}

// Affects the current run, and through the default run those that made no choice. Resetting
// `warned` lets a later loss of the store be reported again.
void SettingsStore::MakeCurrent() {
    CurrentStore& run = CurrentRun<CurrentStore>();
    run.chosen = true;
    run.store = self_;
    run.warned = false;
}

void SettingsStore::ClearCurrent() {
    CurrentStore& run = CurrentRun<CurrentStore>();
    run.chosen = !RunState::Current().IsDefault();  // an engine's run: memory only, not the default's
    // memoryOnly is kept, so values set from here on join those it already holds.
    run.store.reset();
    run.warned = false;
}

// False while an unwritable file's values are shown: they are in the mirror, but db_ stays null
// until MaybeReopen succeeds.
bool SettingsStore::IsFileBacked() const {
    std::lock_guard lock(mutex_);
    return db_ != nullptr;
}

// Empty until the file is open for writing, even while a retry is planned.
std::filesystem::path SettingsStore::FilePath() const {
    std::lock_guard lock(mutex_);
    return file_;
}

// A false result still leaves a usable store: setters work on the mirror and queue their keys.
bool SettingsStore::Open(const std::filesystem::path& folder) {
    // Close takes mutex_ itself, so it runs before the lock below.
    Close();
    std::lock_guard lock(mutex_);
    // Set before anything can fail, so that setters queue their keys from now on and a later
    // reopen can write them.
    opened_ = true;
    const std::filesystem::path file = folder / FileName;
    if (!DataFolder::Ensure(folder)) {
        Log::Error("Settings store: no data folder, values are kept in memory only");
        retryFile_ = file;
        nextRetry_ = SteadyNow() + kReopenInterval;
        NoteFailure("there is no data folder");
        return false;
    }
    // Has to come before TryOpen, because SQLite replays a journal it finds beside the file as it
    // opens it.
    SetAsideStaleJournal(file);
    Mirror loaded;
    std::string why;
    OpenResult result = TryOpen(file, loaded, why);
    if (result == OpenResult::Bad) {
        Log::Errorf("Settings store: {} is unusable ({}); moving it aside and starting fresh", file.string(),
                    why);
        MoveAside(file);
        // The failed attempt may have filled part of the mirror before Load stopped.
        loaded = Mirror{};
        result = TryOpen(file, loaded, why);
    }
    if (result == OpenResult::Unwritable) {
        // Read, not corrupt: the player's progress is shown and the file is left exactly as found.
        Log::Errorf(
            "Settings store: {} cannot be written ({}); its values are read, but progress cannot be "
            "saved",
            file.string(), why);
        loaded = Mirror{};
        if (!ReadUnwritable(file, loaded))
            Log::Errorf(
                "Settings store: {} cannot be read either; starting from defaults, the file is left "
                "as found",
                file.string());
        // The values read become the run's mirror, and retryFile_ lets Persist and Save try the
        // file again. Changes made until then wait in pending_.
        mirror_ = std::move(loaded);
        retryFile_ = file;
        nextRetry_ = SteadyNow() + kReopenInterval;
        NoteFailure("the settings file cannot be written: " + why);
        return false;
    }
    if (result != OpenResult::Ok) {
        Log::Errorf("Settings store: cannot use {} ({}); values are kept in memory only", file.string(), why);
        NoteFailure("the settings file is in use by another copy of the game");
        return false;
    }
    mirror_ = std::move(loaded);
    file_ = file;
    // The first checkpoint is also the first write: a folder that takes nothing shows here, at start.
    if (!Checkpoint()) NoteFailure("the data folder takes no writes");
    // A failed first checkpoint does not undo the open: db_ stays, and the next Persist tries to
    // write through it.
    return true;
}

// Covers, for example, a settings file put back from a backup beside a newer journal: replaying
// that journal would write its pages over the restored file.
void SettingsStore::SetAsideStaleJournal(const std::filesystem::path& file) {
    if (!JournalIsStale(file)) return;
    const std::string aside = AsideName(file, "stale-journal");
    std::error_code ec;
    std::filesystem::rename(Side(file, "-wal"), aside + "-wal", ec);
    if (ec) {
        Log::Errorf(
            "Settings store: the journal beside {} belongs to an earlier copy of it and cannot be "
            "moved aside: {}",
            file.string(), ec.message());
        return;
    }
    // The -shm file is only an index of the journal and means nothing without it.
    std::filesystem::remove(Side(file, "-shm"), ec);
    Log::Warningf(
        "Settings store: the journal beside {} belongs to an earlier copy of it (the file was "
        "replaced); kept the file as found and moved the journal to {}-wal",
        file.string(), aside);
}

// Tries a private copy first, then an in-place read of the main file. Expects db_ to be closed and
// leaves it closed on each path, so the store is never left attached to the copy.
bool SettingsStore::ReadUnwritable(const std::filesystem::path& file, Mirror& loaded) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return true;  // nothing stored yet
    // A private copy opens like any file (the journal replayed, nothing locked) and leaves the original
    // untouched.
    static std::atomic<int> serial{0};
    // The process id keeps two running games apart, and the serial keeps apart two calls within
    // one.
    const std::filesystem::path temp =
        std::filesystem::temp_directory_path(ec) / fmt::format("slotfit-settings-{}-{}", getpid(), serial++);
    // create_directories returns false for a folder that already exists, so a leftover of this
    // name is not used as the copy.
    bool copied = !ec && std::filesystem::create_directories(temp, ec) && !ec;
    if (copied) {
        std::filesystem::copy_file(file, temp / FileName, ec);
        copied = !ec;
        // A stale journal may still be here because a folder that takes no writes refuses the
        // rename; it must not be copied, or opening the copy would replay it.
        if (copied && !JournalIsStale(file) && std::filesystem::exists(Side(file, "-wal"), ec)) {
            std::filesystem::copy_file(Side(file, "-wal"), Side(temp / FileName, "-wal"), ec);
            // A copy lacking its journal would miss the latest values, so a failure here rejects
            // the whole copy.
            copied = !ec;
        }
    }
    if (copied) {
        std::string why;
        const OpenResult r = TryOpen(temp / FileName, loaded, why);
        // TryOpen left db_ on the copy. Closing it frees the files before the folder is removed
        // and keeps later writes from going there.
        CloseDb();
        std::filesystem::remove_all(temp, ec);
        if (r == OpenResult::Ok) return true;
        Log::Errorf("Settings store: a copy of {} does not open ({})", file.string(), why);
        loaded = Mirror{};
        // A damaged copy ends the attempt. Other failures may come from the temporary folder, so
        // the original is still tried in place.
        if (r == OpenResult::Bad) return false;
    } else {
        std::filesystem::remove_all(temp, ec);
    }
    // No room for a copy: the main file alone, read in place without any write.
    if (sqlite3_open_v2(FileUri(file).c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) !=
        SQLITE_OK) {
        // sqlite3_open_v2 can hand back a connection even when it fails, and that has to be closed
        // too.
        CloseDb();
        return false;
    }
    const bool ok = Load(loaded);
    CloseDb();
    // Values read before an error are dropped, so the caller gets the complete set or none.
    if (!ok) loaded = Mirror{};
    return ok;
}

// Moves the journal into the main file in three steps: mark the record, checkpoint, then record
// the new fingerprint. Hashing reads the whole file, so the cost grows with its size.
bool SettingsStore::Checkpoint() {
    if (!db_) return false;
    // Marked first: a kill during the checkpoint leaves a journal that must still be replayed.
    if (!WriteOwner(file_, "checkpointing")) return false;
    // TRUNCATE copies the whole journal and cuts it to zero bytes. On failure the record still
    // says "checkpointing", so the next start replays the journal and does not judge it stale.
    if (sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) != SQLITE_OK) {
        LogDbError("checkpoint");
        return false;
    }
    writesSinceCheckpoint_ = 0;
    return WriteOwner(file_, "file " + Fingerprint(file_));
}

// Acts only when no file is open, one is waiting and the interval has passed. It reopens the file
// but does not write the queue; Persist calls it just before FlushPending for that.
void SettingsStore::MaybeReopen() {
    if (db_ || retryFile_.empty() || SteadyNow() < nextRetry_) return;
    // Set before the attempt, so a failed one also waits out the full interval and not each setter
    // call touches the disk.
    nextRetry_ = SteadyNow() + kReopenInterval;
    std::error_code ec;
    if (!std::filesystem::is_directory(retryFile_.parent_path(), ec) &&
        !std::filesystem::create_directories(retryFile_.parent_path(), ec))
        return;
    SetAsideStaleJournal(retryFile_);
    // If the file gave a=1 and b=2 and the run then set a=5, only a is queued; taking this copy
    // over would put a back to 1.
    Mirror fromFile;  // this run's mirror already holds the file's values and is newer
    std::string why;
    if (TryOpen(retryFile_, fromFile, why) != OpenResult::Ok) {
        CloseDb();
        return;
    }
    file_ = retryFile_;
    retryFile_.clear();
    Log::Infof("Settings store: {} can be written again", file_.string());
    // Values this run changed are pending; the ones it read are already in the file.
    if (!Checkpoint()) Log::Warning("Settings store: the journal could not be checkpointed");
}

// Queues the kind and key without the value. FlushPending looks the value up in the mirror, so the
// latest one is written, and a key no longer there becomes a delete.
void SettingsStore::MarkPending(Kind kind, std::string_view key) {
    pending_.emplace(int(kind), std::string(key));
}

// Writes the whole queue or none of it. The queue and the wipe flag are cleared only on success,
// so after a failure the next call tries the same work again.
bool SettingsStore::FlushPending() {
    if (!db_) return false;
    const bool wipe = pendingDeleteAll_;
    if (!wipe && pending_.empty()) return true;
    // A wipe and the values written after it land together (an import replaces everything or nothing).
    if (wipe && pending_.empty()) {
        if (!Exec("BEGIN IMMEDIATE; DELETE FROM ints; DELETE FROM floats; DELETE FROM texts; COMMIT")) {
            LogDbError("deleting every key");
            // sqlite3_exec stops at the first failing statement, which can leave the transaction
            // open.
            Exec("ROLLBACK");
            return false;
        }
        pendingDeleteAll_ = false;
        ++fileTransactions_;
        return true;
    }
    // Several values go in one transaction, so the kinds of one key never land apart.
    const bool many = wipe || pending_.size() > 1;
    // IMMEDIATE takes the write lock at the start, so a file that cannot be written fails before
    // any row is touched.
    if (many && !Exec("BEGIN IMMEDIATE")) {
        LogDbError("writing");
        return false;
    }
    // Must run before the loop, or it would delete the values written there.
    if (wipe && !Exec("DELETE FROM ints; DELETE FROM floats; DELETE FROM texts")) {
        LogDbError("deleting every key");
        Exec("ROLLBACK");
        return false;
    }
    bool ok = true;
    // Each entry is settled by the mirror as it is now: a value found is bound as parameter 2 and
    // upserted, a missing one is deleted.
    for (const auto& [kindIndex, key] : pending_) {
        const Kind kind = Kind(kindIndex);
        bool present = false;
        switch (kind) {
            case kInt:
                if (auto it = mirror_.ints.find(key); it != mirror_.ints.end()) {
                    present = true;
                    sqlite3_bind_int64(upsert_[kInt], 2, it->second);
                }
                break;
            case kFloat:
                if (auto it = mirror_.floats.find(key); it != mirror_.floats.end()) {
                    present = true;
                    // Every float is exact as a double, so Load's cast back gives the same value.
                    sqlite3_bind_double(upsert_[kFloat], 2, double(it->second));
                }
                break;
            default:
                if (auto it = mirror_.texts.find(key); it != mirror_.texts.end()) {
                    present = true;
                    sqlite3_bind_text(upsert_[kText], 2, it->second.data(), int(it->second.size()),
                                      SQLITE_TRANSIENT);
                }
        }
        ok = present ? StepUpsert(kind, key) : StepDelete(kind, key);
        if (!ok) {
            // StepUpsert logs its own failure, StepDelete does not.
            if (!present) LogDbError(fmt::format("deleting \"{}\"", key));
            break;
        }
    }
    if (ok && many && !Exec("COMMIT")) {
        LogDbError("committing");
        ok = false;
    }
    if (!ok) {
        if (many) Exec("ROLLBACK");
        return false;
    }
    // Counts values, not transactions: a flush of three keys adds 3, and a wipe by itself adds
    // nothing.
    writesSinceCheckpoint_ += int(pending_.size());
    ++fileTransactions_;
    pending_.clear();
    pendingDeleteAll_ = false;
    // The result is not passed on, because the values are already committed to the journal. If the
    // checkpoint itself fails the count stays, and the next successful flush tries again.
    if (writesSinceCheckpoint_ >= (deferCheckpoints_ ? kDeferredLimit : kCheckpointEvery)) Checkpoint();
    return true;
}

SettingsStore::Transaction::Transaction(SettingsStore& store) : store_(store) {
    std::lock_guard lock(store_.mutex_);
    // The depth belongs to the store, so while it is above zero writes from other threads are
    // queued as well.
    ++store_.transactionDepth_;
}

// With two nested transactions the inner Commit lowers the depth from 2 to 1 and returns true
// without writing; the outer one reaches 0 and flushes everything. A repeated call on one object
// does nothing.
bool SettingsStore::Transaction::Commit() {
    if (done_) return true;
    done_ = true;
    std::lock_guard lock(store_.mutex_);
    if (--store_.transactionDepth_ > 0 || !store_.opened_) return true;
    return store_.Persist("writing together");
}

// The common end of each change: reopen if due, flush, then update the failure state. Reopening
// comes first so that the flush has a file to write to.
bool SettingsStore::Persist(const std::string& what) {
    if (transactionDepth_ > 0) return true;  // queued; the transaction's Commit reports
    MaybeReopen();
    const bool ok = FlushPending();
    if (ok) {
        PersistentFolder::Changed();
        // The exchange makes the recovery message appear once, on the first success after a
        // failure.
        if (savingFails_.exchange(false, std::memory_order_acq_rel)) {
            saveProblem_.clear();
            Log::Info("Settings store: saving works again");
        }
        return true;
    }
    NoteFailure(db_ ? what + " failed: " + sqlite3_errmsg(db_) : what + ": the settings file is not open");
    return false;
}

// The reason is replaced at each failure, while the log line and the stretch count come once until
// saving works again. Three failed writes in a row log once and leave the third reason.
void SettingsStore::NoteFailure(const std::string& why) {
    saveProblem_ = why;
    if (savingFails_.exchange(true, std::memory_order_acq_rel)) return;
    failureStretch_.fetch_add(1, std::memory_order_acq_rel);
    Log::Errorf(
        "Settings store: progress cannot be saved ({}); it is kept for this run and saving is tried "
        "again",
        why);
}

// Empty unless the last Open moved a bad file away; Close clears it.
std::filesystem::path SettingsStore::SetAside() const {
    std::lock_guard lock(mutex_);
    return setAside_;
}

std::string SettingsStore::SaveProblem() const {
    std::lock_guard lock(mutex_);
    return saveProblem_;
}

// On Ok, db_ is open, the statements are prepared and `loaded` is filled. On any other result db_
// is closed and `why` is set, but `loaded` may be partly filled, so callers reset it.
SettingsStore::OpenResult SettingsStore::TryOpen(const std::filesystem::path& file, Mirror& loaded,
                                                 std::string& why) {
    // NOMUTEX drops SQLite's own locking of the connection, which leaves mutex_ to keep threads
    // apart. CREATE makes a missing file.
    int rc = sqlite3_open_v2(file.c_str(), &db_,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    // Only a file that is not a database, or is damaged, is bad; one that cannot be written is not.
    auto fail = [&](int code) {
        // The message belongs to the connection, so it is copied before CloseDb frees it.
        why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
        const OpenResult r = IsBusy(code)      ? OpenResult::Busy
                             : IsCorrupt(code) ? OpenResult::Bad
                                               : OpenResult::Unwritable;
        CloseDb();
        return r;
    };
    if (rc != SQLITE_OK) return fail(rc);
    // Until the file proves good, closing must not checkpoint into it or delete its journal: a bad file
    // is moved aside as found.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_extended_result_codes(db_, 1);
    // Waits up to half a second for another process to let go before the file counts as busy.
    sqlite3_busy_timeout(db_, 500);
    // One game owns its settings: holding the file exclusively keeps the WAL index in memory and spares
    // each write its lock calls (about half the cost), and a second instance cannot interleave writes.
    // Small pages keep each write's journal frame small; this only takes effect on a new file.
    if ((rc = sqlite3_exec(db_, "PRAGMA locking_mode=EXCLUSIVE; PRAGMA page_size=1024", nullptr, nullptr,
                           nullptr)) != SQLITE_OK)
        return fail(rc);

    // journal_mode answers with the mode in force; anything but "wal" means the file is not what we made.
    std::string mode;
    rc = sqlite3_exec(
        db_, "PRAGMA journal_mode=WAL",
        [](void* out, int, char** values, char**) {
            if (values[0]) *static_cast<std::string*>(out) = values[0];
            return 0;
        },
        &mode, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    if (mode != "wal") {
        why = "journal mode " + mode;
        // A write-protected file cannot be switched to WAL and answers with its old mode. That is
        // no damage, so it is told apart here and not moved aside.
        const bool readOnly = sqlite3_db_readonly(db_, "main") == 1;
        CloseDb();
        return readOnly ? OpenResult::Unwritable : OpenResult::Bad;
    }
    // Checkpoints are the store's own, so each one is recorded (see the header).
    if ((rc = sqlite3_exec(db_, "PRAGMA synchronous=NORMAL; PRAGMA wal_autocheckpoint=0", nullptr, nullptr,
                           nullptr)) != SQLITE_OK)
        return fail(rc);

    std::string check;
    rc = sqlite3_exec(
        db_, "PRAGMA integrity_check",
        [](void* out, int, char** values, char**) {
            auto& s = *static_cast<std::string*>(out);
            // A sound file gives the single row "ok", a damaged one a row for each problem; the
            // first is enough for the log.
            if (values[0] && s.empty()) s = values[0];
            return 0;
        },
        &check, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    if (check != "ok") {
        why = "integrity check: " + check;
        CloseDb();
        return OpenResult::Bad;
    }
    // Checked before kSchema runs, so a file with foreign tables is set aside without the store's
    // tables added to it.
    if (!TablesAreOurs(db_, why)) {
        CloseDb();
        return OpenResult::Bad;
    }
    if ((rc = sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr)) != SQLITE_OK) return fail(rc);

    // Prepared once per open and reused by StepUpsert and StepDelete, which spares each write the
    // parsing of its SQL. CloseDb finalizes them.
    for (int k = 0; k < kKinds; ++k) {
        const std::string upsert = fmt::format(
            "INSERT INTO {0}(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = "
            "excluded.value",
            kTables[k]);
        const std::string remove = fmt::format("DELETE FROM {} WHERE key = ?1", kTables[k]);
        if ((rc = sqlite3_prepare_v3(db_, upsert.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &upsert_[k],
                                     nullptr)) != SQLITE_OK)
            return fail(rc);
        if ((rc = sqlite3_prepare_v3(db_, remove.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &delete_[k],
                                     nullptr)) != SQLITE_OK)
            return fail(rc);
    }
    if (!Load(loaded)) return fail(sqlite3_errcode(db_));
    // SQLite may open a write-protected file read-only and still report success, so this has to be
    // asked.
    if (sqlite3_db_readonly(db_, "main") == 1) {
        why = "the file is read-only";
        CloseDb();
        return OpenResult::Unwritable;
    }
    return OpenResult::Ok;
}

// Adds the rows of the three tables to `loaded`. Needs db_ open and the tables present; on false,
// `loaded` may hold part of the values.
bool SettingsStore::Load(Mirror& loaded) {
    for (int k = 0; k < kKinds; ++k) {
        sqlite3_stmt* stmt = nullptr;
        const std::string sql = fmt::format("SELECT key, value FROM {}", kTables[k]);
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) return false;
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            const char* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            // The length comes from SQLite and not from a search for the end, so a zero byte
            // inside the text is kept.
            std::string key(text ? text : "", size_t(sqlite3_column_bytes(stmt, 0)));
            switch (k) {
                case kInt: {
                    const int64_t v = sqlite3_column_int64(stmt, 1);
                    if (v < INT_MIN || v > INT_MAX)
                        Log::Errorf("Settings store: \"{}\" holds {}, beyond 32 bits; read as {}", key, v,
                                    v < 0 ? INT_MIN : INT_MAX);
                    // The column holds 64 bits and the mirror an int: 3000000000 is read as
                    // 2147483647. The row itself keeps its number until the key is written again.
                    loaded.ints[std::move(key)] = int(std::clamp<int64_t>(v, INT_MIN, INT_MAX));
                    break;
                }
                case kFloat:
                    loaded.floats[std::move(key)] = float(sqlite3_column_double(stmt, 1));
                    break;
                default: {
                    const char* v = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
                    loaded.texts[std::move(key)] =
                        std::string(v ? v : "", size_t(sqlite3_column_bytes(stmt, 1)));
                }
            }
        }
        sqlite3_finalize(stmt);
        // The loop also ends on an error; only SQLITE_DONE means that all rows were read.
        if (rc != SQLITE_DONE) return false;
    }
    return true;
}

// Statements go first, because sqlite3_close refuses a connection that still has some. Finalizing
// null does nothing, so this also suits a half-finished TryOpen or a second call.
void SettingsStore::CloseDb() {
    for (int k = 0; k < kKinds; ++k) {
        sqlite3_finalize(upsert_[k]);
        sqlite3_finalize(delete_[k]);
        upsert_[k] = delete_[k] = nullptr;
    }
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

// Renames the main file first and stops if that fails, so that the journal is not parted from a
// file still in place.
void SettingsStore::MoveAside(const std::filesystem::path& file) {
    const std::string aside = AsideName(file);
    std::error_code ec;
    std::filesystem::rename(file, aside, ec);
    if (ec && std::filesystem::exists(file)) {
        Log::Errorf("Settings store: cannot move {} aside: {}", file.string(), ec.message());
        return;
    }
    // The journal belongs to the bad file: left in place it would be replayed into the fresh one.
    std::filesystem::remove(Side(file, "-owner"), ec);
    for (const char* suffix : {"-wal", "-shm"}) {
        const std::filesystem::path side = file.string() + suffix;
        if (!std::filesystem::exists(side, ec)) continue;
        // The side files take the new name plus their suffix, so SQLite finds them if the file set
        // aside is opened. One that cannot be renamed is removed.
        std::filesystem::rename(side, aside + suffix, ec);
        if (ec) std::filesystem::remove(side, ec);
    }
    setAside_ = aside;
    Log::Errorf("Settings store: moved the unusable file to {}", aside);
}

// Makes a last attempt to write the queue, then returns the store to its unopened state. The
// destructor and Open both call it, and with nothing open it only clears fields.
void SettingsStore::Close() {
    std::lock_guard lock(mutex_);
    if (db_) {
        FlushPending();
        // Closing checkpoints too; unrecorded, that checkpoint must find the journal already empty.
        sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, Checkpoint() ? 0 : 1, nullptr);
    }
    // Whatever FlushPending could not write is still queued and is lost below, so it is counted
    // here; a waiting wipe counts as one.
    if (!pending_.empty() || pendingDeleteAll_)
        Log::Errorf("Settings store: {} values could not be saved before closing",
                    pending_.size() + (pendingDeleteAll_ ? 1 : 0));
    CloseDb();
    mirror_ = Mirror{};
    file_.clear();
    retryFile_.clear();
    pending_.clear();
    pendingDeleteAll_ = false;
    // From here on setters change only the mirror and report success.
    opened_ = false;
    saveProblem_.clear();
    savingFails_ = false;
    setAside_.clear();
}

// Each kind has its own map: a key stored as a float is not found here and gives the default.
int SettingsStore::GetInt(std::string_view key, int defaultValue) const {
    std::lock_guard lock(mutex_);
    auto it = mirror_.ints.find(key);
    return it == mirror_.ints.end() ? defaultValue : it->second;
}

float SettingsStore::GetFloat(std::string_view key, float defaultValue) const {
    std::lock_guard lock(mutex_);
    auto it = mirror_.floats.find(key);
    return it == mirror_.floats.end() ? defaultValue : it->second;
}

// Returns a copy, which stays valid after the lock is released and the stored text changes.
std::string SettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    std::lock_guard lock(mutex_);
    auto it = mirror_.texts.find(key);
    return it == mirror_.texts.end() ? std::string(defaultValue) : it->second;
}

bool SettingsStore::HasInt(std::string_view key) const {
    std::lock_guard lock(mutex_);
    return mirror_.ints.find(key) != mirror_.ints.end();
}

bool SettingsStore::HasFloat(std::string_view key) const {
    std::lock_guard lock(mutex_);
    return mirror_.floats.find(key) != mirror_.floats.end();
}

bool SettingsStore::HasString(std::string_view key) const {
    std::lock_guard lock(mutex_);
    return mirror_.texts.find(key) != mirror_.texts.end();
}

bool SettingsStore::HasKey(std::string_view key) const {
    std::lock_guard lock(mutex_);
    return mirror_.ints.find(key) != mirror_.ints.end() || mirror_.floats.find(key) != mirror_.floats.end() ||
           mirror_.texts.find(key) != mirror_.texts.end();
}

template <typename M, typename V>
static void Put(M& map, std::string_view key, V&& value) {
    // The lookup works on the view, so a string for the key is built only when the key is new.
    auto it = map.find(key);
    if (it != map.end())
        it->second = std::forward<V>(value);
    else
        map.emplace(std::string(key), std::forward<V>(value));
}

template <typename M>
static bool Take(M& map, std::string_view key) {
    auto it = map.find(key);
    if (it == map.end()) return false;
    map.erase(it);
    return true;
}

// The mirror changes first, so the new value is readable at once even when the file write fails.
// False means only that it has not been saved; the key stays queued. An unchanged value is written
// again all the same.
bool SettingsStore::SetInt(std::string_view key, int value) {
    std::lock_guard lock(mutex_);
    Put(mirror_.ints, key, value);
    if (!opened_) return true;
    MarkPending(kInt, key);
    return Persist(fmt::format("writing \"{}\"", key));
}

bool SettingsStore::SetFloat(std::string_view key, float value) {
    std::lock_guard lock(mutex_);
    Put(mirror_.floats, key, value);
    if (!opened_) return true;
    MarkPending(kFloat, key);
    return Persist(fmt::format("writing \"{}\"", key));
}

// Leaves an int or float under the same key in place, as the kinds are independent.
bool SettingsStore::SetString(std::string_view key, std::string_view value) {
    std::lock_guard lock(mutex_);
    Put(mirror_.texts, key, std::string(value));
    if (!opened_) return true;
    MarkPending(kText, key);
    return Persist(fmt::format("writing \"{}\"", key));
}

// Expects the value already bound as parameter 2 by FlushPending; adds the key as parameter 1 and
// runs the statement.
bool SettingsStore::StepUpsert(Kind kind, std::string_view key) {
    sqlite3_stmt* stmt = upsert_[kind];
    // SQLITE_STATIC: the bindings are cleared before the key's caller gets control back.
    sqlite3_bind_text(stmt, 1, key.data(), int(key.size()), SQLITE_STATIC);
    const int rc = sqlite3_step(stmt);
    // Resetting and clearing make the shared statement ready for the next key, whether or not the
    // step worked.
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    if (rc != SQLITE_DONE) {
        LogDbError(fmt::format("writing \"{}\"", key));
        return false;
    }
    return true;
}

// Deleting a row that is not there also ends in SQLITE_DONE, so a key set and deleted before it
// reached the file is no error.
bool SettingsStore::StepDelete(Kind kind, std::string_view key) {
    sqlite3_stmt* stmt = delete_[kind];
    sqlite3_bind_text(stmt, 1, key.data(), int(key.size()), SQLITE_STATIC);
    const int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return rc == SQLITE_DONE;
}

bool SettingsStore::Exec(const char* sql) {
    return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

void SettingsStore::DeleteKey(std::string_view key) {
    std::lock_guard lock(mutex_);
    // All three calls run, so the key leaves each map; the results tell which tables need a
    // delete. When none had it, nothing is written.
    bool had[kKinds] = {Take(mirror_.ints, key), Take(mirror_.floats, key), Take(mirror_.texts, key)};
    if (!opened_ || !(had[kInt] || had[kFloat] || had[kText])) return;
    // The kinds of one key are pending together and go in one transaction.
    for (int k = 0; k < kKinds; ++k)
        if (had[k]) MarkPending(Kind(k), key);
    Persist(fmt::format("deleting \"{}\"", key));
}

void SettingsStore::DeleteAll() {
    std::lock_guard lock(mutex_);
    mirror_ = Mirror{};
    if (!opened_) return;
    // Keys queued earlier are covered by the wipe. Keys set later in the same transaction are
    // queued again and written after it.
    pending_.clear();
    pendingDeleteAll_ = true;
    Persist("deleting every key");
}

// Copies the three maps under one lock, so they show the same moment.
SettingsStore::Values SettingsStore::AllValues() const {
    std::lock_guard lock(mutex_);
    Values out;
    out.ints.insert(mirror_.ints.begin(), mirror_.ints.end());
    out.floats.insert(mirror_.floats.begin(), mirror_.floats.end());
    out.texts.insert(mirror_.texts.begin(), mirror_.texts.end());
    return out;
}

// Swaps in the new values and writes them in one transaction; if that fails, the old mirror comes
// back and memory still agrees with the file.
bool SettingsStore::ReplaceAll(const Values& values) {
    std::lock_guard lock(mutex_);
    Mirror next;
    next.ints.insert(values.ints.begin(), values.ints.end());
    next.floats.insert(values.floats.begin(), values.floats.end());
    next.texts.insert(values.texts.begin(), values.texts.end());
    if (!opened_) {
        mirror_ = std::move(next);
        return true;
    }
    // The failure path below clears the whole queue, which would also drop writes queued by
    // others.
    if (transactionDepth_ > 0 || !pending_.empty() || pendingDeleteAll_) {
        Log::Error("Settings store: the values cannot be replaced while other writes are pending");
        return false;
    }
    MaybeReopen();
    Mirror previous = std::move(mirror_);
    mirror_ = std::move(next);
    // With a and b stored and b and c given, the tables are emptied and b and c written, so a is
    // gone without a delete of its own.
    pendingDeleteAll_ = true;
    for (const auto& [key, v] : mirror_.ints) MarkPending(kInt, key);
    for (const auto& [key, v] : mirror_.floats) MarkPending(kFloat, key);
    for (const auto& [key, v] : mirror_.texts) MarkPending(kText, key);
    if (FlushPending()) {
        Checkpoint();
        return true;
    }
    // The file's transaction rolled back: so does the mirror.
    mirror_ = std::move(previous);
    pending_.clear();
    pendingDeleteAll_ = false;
    Log::Error("Settings store: the values could not be replaced; the stored ones are kept");
    return false;
}

// Flushes first and checkpoints second, so the values just written also reach the main file.
void SettingsStore::Save() {
    std::lock_guard lock(mutex_);
    if (!opened_) return;
    nextRetry_ = 0;  // an explicit save tries an unusable file at once
    Persist("saving");
    if (db_ && !Checkpoint()) Log::Warning("Settings store: the journal could not be checkpointed");
}

// While set, FlushPending checkpoints at kDeferredLimit instead of kCheckpointEvery. The two
// methods below keep to kCheckpointEvery, so a caller can ask and run the checkpoint at a moment
// that suits it.
void SettingsStore::SetDeferCheckpoints(bool defer) {
    std::lock_guard lock(mutex_);
    deferCheckpoints_ = defer;
}

bool SettingsStore::CheckpointDue() const {
    std::lock_guard lock(mutex_);
    return db_ && writesSinceCheckpoint_ >= kCheckpointEvery;
}

// True means that a checkpoint was due and was tried, not that it succeeded.
bool SettingsStore::CheckpointIfDue() {
    std::lock_guard lock(mutex_);
    if (!db_ || writesSinceCheckpoint_ < kCheckpointEvery) return false;
    if (!Checkpoint()) {
        Log::Warning("Settings store: the journal could not be checkpointed");
        writesSinceCheckpoint_ = 0;  // tried again after as many writes, not every idle moment
    }
    return true;
}

// SQLite keeps only the latest error of a connection, so this has to be called before another
// statement such as ROLLBACK runs.
void SettingsStore::LogDbError(std::string_view what) const {
    Log::Errorf("Settings store: {} failed: {}", what, sqlite3_errmsg(db_));
}

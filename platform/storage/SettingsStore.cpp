#include "platform/storage/SettingsStore.h"

#include <sqlite3.h>

#include <system_error>

#include "platform/log/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/time/Clock.h"

namespace {

constexpr const char* kTables[] = {"ints", "floats", "texts"};

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS ints(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID;"
    "CREATE TABLE IF NOT EXISTS floats(key TEXT PRIMARY KEY NOT NULL, value REAL NOT NULL) WITHOUT ROWID;"
    "CREATE TABLE IF NOT EXISTS texts(key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL) WITHOUT ROWID;";

bool IsBusy(int rc) {
    rc &= 0xff;
    return rc == SQLITE_BUSY || rc == SQLITE_LOCKED;
}

std::string AsideName(const std::filesystem::path& file) {
    const DateTime now = Clock::Now();
    const std::string base =
        file.string() + fmt::format(".corrupt-{:04}{:02}{:02}-{:02}{:02}{:02}", now.Year(), now.Month(),
                                    now.Day(), now.Hour(), now.Minute(), now.Second());
    std::string name = base;
    for (int n = 2; std::filesystem::exists(name); ++n) name = base + "-" + std::to_string(n);
    return name;
}

}  // namespace

std::atomic<SettingsStore*> SettingsStore::current_{nullptr};
std::atomic<bool> SettingsStore::fallbackWarned_{false};

SettingsStore::SettingsStore() = default;

SettingsStore::~SettingsStore() {
    SettingsStore* self = this;
    if (current_.compare_exchange_strong(self, nullptr)) fallbackWarned_ = false;
    Close();
}

SettingsStore& SettingsStore::Current() {
    if (SettingsStore* s = current_.load(std::memory_order_acquire)) return *s;
    static SettingsStore memoryOnly;
    if (!fallbackWarned_.exchange(true))
        Log::Warning("Settings store: none open, values are kept in memory only");
    return memoryOnly;
}

void SettingsStore::MakeCurrent() {
    current_.store(this, std::memory_order_release);
    fallbackWarned_ = false;
}

void SettingsStore::ClearCurrent() {
    current_.store(nullptr, std::memory_order_release);
    fallbackWarned_ = false;
}

bool SettingsStore::IsFileBacked() const {
    std::lock_guard lock(mutex_);
    return db_ != nullptr;
}

std::filesystem::path SettingsStore::FilePath() const {
    std::lock_guard lock(mutex_);
    return file_;
}

bool SettingsStore::Open(const std::filesystem::path& folder) {
    Close();
    std::lock_guard lock(mutex_);
    if (!DataFolder::Ensure(folder)) {
        Log::Error("Settings store: no data folder, values are kept in memory only");
        return false;
    }
    const std::filesystem::path file = folder / FileName;
    Mirror loaded;
    std::string why;
    OpenResult result = TryOpen(file, loaded, why);
    if (result == OpenResult::Bad) {
        Log::Errorf("Settings store: {} is unusable ({}); moving it aside and starting fresh", file.string(),
                    why);
        MoveAside(file);
        loaded = Mirror{};
        result = TryOpen(file, loaded, why);
    }
    if (result != OpenResult::Ok) {
        Log::Errorf("Settings store: cannot use {} ({}); values are kept in memory only", file.string(), why);
        return false;
    }
    mirror_ = std::move(loaded);
    file_ = file;
    return true;
}

SettingsStore::OpenResult SettingsStore::TryOpen(const std::filesystem::path& file, Mirror& loaded,
                                                 std::string& why) {
    int rc = sqlite3_open_v2(file.c_str(), &db_,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    auto fail = [&](int code) {
        why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
        const bool busy = IsBusy(code);
        CloseDb();
        return busy ? OpenResult::Busy : OpenResult::Bad;
    };
    if (rc != SQLITE_OK) return fail(rc);
    // Until the file proves good, closing must not checkpoint into it or delete its journal: a bad file
    // is moved aside as found.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_extended_result_codes(db_, 1);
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
        CloseDb();
        return OpenResult::Bad;
    }
    if ((rc = sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr)) != SQLITE_OK)
        return fail(rc);

    std::string check;
    rc = sqlite3_exec(
        db_, "PRAGMA integrity_check",
        [](void* out, int, char** values, char**) {
            auto& s = *static_cast<std::string*>(out);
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
    if ((rc = sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr)) != SQLITE_OK) return fail(rc);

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
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return OpenResult::Ok;
}

bool SettingsStore::Load(Mirror& loaded) {
    for (int k = 0; k < kKinds; ++k) {
        sqlite3_stmt* stmt = nullptr;
        const std::string sql = fmt::format("SELECT key, value FROM {}", kTables[k]);
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) return false;
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            const char* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            std::string key(text ? text : "", size_t(sqlite3_column_bytes(stmt, 0)));
            switch (k) {
                case kInt:
                    loaded.ints[std::move(key)] = int(sqlite3_column_int64(stmt, 1));
                    break;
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
        if (rc != SQLITE_DONE) return false;
    }
    return true;
}

void SettingsStore::CloseDb() {
    for (int k = 0; k < kKinds; ++k) {
        sqlite3_finalize(upsert_[k]);
        sqlite3_finalize(delete_[k]);
        upsert_[k] = delete_[k] = nullptr;
    }
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

void SettingsStore::MoveAside(const std::filesystem::path& file) {
    const std::string aside = AsideName(file);
    std::error_code ec;
    std::filesystem::rename(file, aside, ec);
    if (ec && std::filesystem::exists(file)) {
        Log::Errorf("Settings store: cannot move {} aside: {}", file.string(), ec.message());
        return;
    }
    // The journal belongs to the bad file: left in place it would be replayed into the fresh one.
    for (const char* suffix : {"-wal", "-shm"}) {
        const std::filesystem::path side = file.string() + suffix;
        if (!std::filesystem::exists(side, ec)) continue;
        std::filesystem::rename(side, aside + suffix, ec);
        if (ec) std::filesystem::remove(side, ec);
    }
    Log::Errorf("Settings store: moved the unusable file to {}", aside);
}

void SettingsStore::Close() {
    std::lock_guard lock(mutex_);
    CloseDb();
    mirror_ = Mirror{};
    file_.clear();
}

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

bool SettingsStore::SetInt(std::string_view key, int value) {
    std::lock_guard lock(mutex_);
    Put(mirror_.ints, key, value);
    if (!db_) return true;
    sqlite3_bind_int64(upsert_[kInt], 2, value);
    return StepUpsert(kInt, key);
}

bool SettingsStore::SetFloat(std::string_view key, float value) {
    std::lock_guard lock(mutex_);
    Put(mirror_.floats, key, value);
    if (!db_) return true;
    sqlite3_bind_double(upsert_[kFloat], 2, double(value));
    return StepUpsert(kFloat, key);
}

bool SettingsStore::SetString(std::string_view key, std::string_view value) {
    std::lock_guard lock(mutex_);
    Put(mirror_.texts, key, std::string(value));
    if (!db_) return true;
    sqlite3_bind_text(upsert_[kText], 2, value.data(), int(value.size()), SQLITE_TRANSIENT);
    return StepUpsert(kText, key);
}

bool SettingsStore::StepUpsert(Kind kind, std::string_view key) {
    sqlite3_stmt* stmt = upsert_[kind];
    // SQLITE_STATIC: the bindings are cleared before the key's caller gets control back.
    sqlite3_bind_text(stmt, 1, key.data(), int(key.size()), SQLITE_STATIC);
    const int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    if (rc != SQLITE_DONE) {
        LogDbError(fmt::format("writing \"{}\"", key));
        return false;
    }
    return true;
}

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
    bool had[kKinds] = {Take(mirror_.ints, key), Take(mirror_.floats, key), Take(mirror_.texts, key)};
    if (!db_ || !(had[kInt] || had[kFloat] || had[kText])) return;
    // The kinds of one key go together, so a crash cannot leave half of it.
    bool ok = Exec("BEGIN IMMEDIATE");
    for (int k = 0; ok && k < kKinds; ++k)
        if (had[k]) ok = StepDelete(Kind(k), key);
    if (ok) ok = Exec("COMMIT");
    if (!ok) {
        LogDbError(fmt::format("deleting \"{}\"", key));
        Exec("ROLLBACK");
    }
}

void SettingsStore::DeleteAll() {
    std::lock_guard lock(mutex_);
    mirror_ = Mirror{};
    if (!db_) return;
    if (!Exec("BEGIN IMMEDIATE; DELETE FROM ints; DELETE FROM floats; DELETE FROM texts; COMMIT")) {
        LogDbError("deleting every key");
        Exec("ROLLBACK");
    }
}

void SettingsStore::Save() {
    std::lock_guard lock(mutex_);
    if (!db_) return;
    if (sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr) != SQLITE_OK)
        LogDbError("checkpoint");
}

void SettingsStore::LogDbError(std::string_view what) const {
    Log::Errorf("Settings store: {} failed: {}", what, sqlite3_errmsg(db_));
}

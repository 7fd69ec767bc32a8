// The settings store under faults: a disk that takes no writes at start or mid-game, a read-only file,
// a journal left beside a replaced file, and integers stored beyond 32 bits.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <fstream>
#include <functional>

#include "platform/log/Log.h"
#include "platform/storage/SettingsStore.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WithoutRoot.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> Names(const fs::path& dir, const std::string& prefix) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().rfind(prefix, 0) == 0) out.push_back(e.path().filename().string());
    return out;
}

// Runs `body` in a child process whose files cannot grow past `bytes` (a full disk, for root too);
// the child's exit code, 0 when every check in it held.
int InChildWithFileLimit(rlim_t bytes, const std::function<int()>& body) {
    const pid_t pid = fork();
    if (pid == 0) {
        signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead of killing the process
        rlimit limit{bytes, RLIM_INFINITY};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(90);
        _exit(body());
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}

void LiftFileLimit() {
    rlimit limit{RLIM_INFINITY, RLIM_INFINITY};
    setrlimit(RLIMIT_FSIZE, &limit);
}

class SettingsStoreFaultTest : public ::testing::Test {
  protected:
    fs::path File() const { return dir.Path() / SettingsStore::FileName; }
    void Seed() {
        SettingsStore store;
        ASSERT_TRUE(store.Open(dir.Path()));
        ASSERT_TRUE(store.SetInt("CoinKey", 1234));
        ASSERT_TRUE(store.SetString("Name", "kept"));
    }
    TempFolder dir;
};

// A disk that takes nothing at start: the values are read, the file is not called corrupt, nothing is
// moved or changed, and writes answer false.
TEST_F(SettingsStoreFaultTest, FullDiskAtStartReadsTheFileAndSaysSavingFails) {
    Seed();
    const std::string before = FileBytes(File());
    const int rc = InChildWithFileLimit(0, [&] {
        SettingsStore store;
        store.Open(dir.Path());
        if (store.GetInt("CoinKey") != 1234 || store.GetString("Name") != "kept") return 1;
        if (!store.SavingFails() || store.FailureStretch() != 1) return 2;
        if (store.SetInt("CoinKey", 1300)) return 3;    // never reported as done
        if (store.GetInt("CoinKey") != 1300) return 4;  // still kept for this run
        return 0;
    });
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(FileBytes(File()), before);
    EXPECT_TRUE(Names(dir.Path(), "settings.db.corrupt").empty());
    SettingsStore after;
    ASSERT_TRUE(after.Open(dir.Path()));
    EXPECT_EQ(after.GetInt("CoinKey"), 1234);
}

// A fresh install on a full disk starts from defaults in memory and says saving fails.
TEST_F(SettingsStoreFaultTest, FullDiskOnAFreshInstallKeepsValuesForTheRun) {
    const int rc = InChildWithFileLimit(0, [&] {
        SettingsStore store;
        store.Open(dir.Path());
        if (!store.SavingFails()) return 1;
        if (store.SetInt("CoinKey", 5) || store.GetInt("CoinKey") != 5) return 2;
        return 0;
    });
    EXPECT_EQ(rc, 0);
    EXPECT_TRUE(Names(dir.Path(), "settings.db.corrupt").empty());
}

// The disk fills mid-game: the failing writes answer false and stay pending; once there is room, the
// next write brings every pending value to the file.
TEST_F(SettingsStoreFaultTest, FullDiskMidGameFailsLoudlyAndCatchesUpLater) {
    Seed();
    const int rc = InChildWithFileLimit(RLIM_INFINITY, [&] {
        LogCapture log;
        SettingsStore store;
        if (!store.Open(dir.Path()) || store.SavingFails()) return 1;
        rlimit full{0, RLIM_INFINITY};
        setrlimit(RLIMIT_FSIZE, &full);
        if (store.SetInt("CoinKey", 1350)) return 2;
        if (store.SetString("Name", "later")) return 3;
        if (!store.SavingFails() || store.FailureStretch() != 1 || store.SaveProblem().empty()) return 4;
        if (log.Count("progress cannot be saved") != 1) return 5;  // said once per stretch, not per write
        LiftFileLimit();
        if (!store.SetInt("Other", 1)) return 6;
        if (store.SavingFails() || !log.Contains("saving works again")) return 7;
        _exit(0);  // no clean close: the values must already be in the file
    });
    ASSERT_EQ(rc, 0);
    SettingsStore after;
    ASSERT_TRUE(after.Open(dir.Path()));
    EXPECT_EQ(after.GetInt("CoinKey"), 1350);
    EXPECT_EQ(after.GetString("Name"), "later");
    EXPECT_EQ(after.GetInt("Other"), 1);
}

// Read-only file and read-only folder: read, left as found, saving said to fail (checked without root,
// which writes through read-only permissions).
TEST_F(SettingsStoreFaultTest, ReadOnlyFileOrFolderIsReadNotMovedAside) {
    const struct {
        const char* name;
        bool folder;
    } cases[] = {{"read-only file", false}, {"read-only folder", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path data = dir.Path() / "data";
        fs::remove_all(data);
        fs::create_directories(data);
        {
            SettingsStore store;
            ASSERT_TRUE(store.Open(data));
            store.SetInt("CoinKey", 77);
        }
        const std::string before = FileBytes(data / SettingsStore::FileName);
        const fs::path target = c.folder ? data : data / SettingsStore::FileName;
        chmod(target.c_str(), c.folder ? 0555 : 0444);
        const int rc = without_root::InChild(dir.Path(), [&] {
            SettingsStore store;
            store.Open(data);
            if (store.GetInt("CoinKey") != 77) return 1;
            if (!store.SavingFails()) return 2;
            if (store.SetInt("CoinKey", 78)) return 3;
            return 0;
        });
        EXPECT_EQ(rc, 0);
        chmod(target.c_str(), c.folder ? 0755 : 0644);
        EXPECT_EQ(FileBytes(data / SettingsStore::FileName), before);
        EXPECT_TRUE(Names(data, "settings.db.corrupt").empty());
    }
}

// A store whose Open failed keeps values in memory but never reports a write as done; one that was
// never opened is memory-only by design.
TEST_F(SettingsStoreFaultTest, MemoryOnlyAfterAFailedOpenReportsWritesAsNotSaved) {
    const fs::path notAFolder = dir.Path() / "file";
    std::ofstream(notAFolder) << "x";
    SettingsStore failed;
    EXPECT_FALSE(failed.Open(notAFolder));
    EXPECT_TRUE(failed.SavingFails());
    EXPECT_FALSE(failed.SetInt("CoinKey", 5));
    EXPECT_EQ(failed.GetInt("CoinKey"), 5);

    SettingsStore memory;
    EXPECT_TRUE(memory.SetInt("CoinKey", 5));
    EXPECT_FALSE(memory.SavingFails());
}

// A journal left by a killed run, then the main file replaced by an older copy: the copy is what the
// player put there, so the journal is set aside. Without the replacement the journal is replayed.
TEST_F(SettingsStoreFaultTest, StaleJournalBesideAReplacedFileIsSetAside) {
    for (const bool replace : {true, false}) {
        SCOPED_TRACE(replace ? "file replaced" : "file kept");
        for (const auto& e : fs::directory_iterator(dir.Path())) fs::remove_all(e.path());
        {
            SettingsStore store;
            ASSERT_TRUE(store.Open(dir.Path()));
            store.SetInt("CoinKey", 100);
            store.SetInt("LevelKey", 3);
        }
        const std::string backup = FileBytes(File());
        {
            SettingsStore store;
            ASSERT_TRUE(store.Open(dir.Path()));
            store.SetInt("CoinKey", 200);
            store.SetInt("Extra", 1);
        }
        const pid_t pid = fork();
        if (pid == 0) {
            SettingsStore store;
            if (!store.Open(dir.Path())) _exit(2);
            store.SetInt("CoinKey", 900);
            store.SetInt("NewKey", 1);
            kill(getpid(), SIGKILL);  // the journal stays behind
        }
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
        ASSERT_GT(fs::file_size(File().string() + "-wal"), 0u);
        if (replace) {
            // A restored backup: the older bytes, written over the file in place.
            std::ofstream(File(), std::ios::binary | std::ios::trunc) << backup;
        }
        LogCapture log;
        SettingsStore store;
        ASSERT_TRUE(store.Open(dir.Path()));
        EXPECT_EQ(store.GetInt("LevelKey"), 3);
        if (replace) {
            EXPECT_EQ(store.GetInt("CoinKey"), 100);
            EXPECT_FALSE(store.HasKey("NewKey"));
            EXPECT_FALSE(store.HasKey("Extra"));
            EXPECT_TRUE(log.Contains("belongs to an earlier copy", LogLevel::Warning));
            EXPECT_EQ(Names(dir.Path(), "settings.db.stale-journal").size(), 1u);
        } else {
            EXPECT_EQ(store.GetInt("CoinKey"), 900);
            EXPECT_EQ(store.GetInt("NewKey"), 1);
            EXPECT_EQ(store.GetInt("Extra"), 1);
            EXPECT_TRUE(Names(dir.Path(), "settings.db.stale-journal").empty());
        }
        EXPECT_TRUE(Names(dir.Path(), "settings.db.corrupt").empty());
    }
}

// An integer stored beyond 32 bits (by an older or foreign writer) reads as the nearest int, with an
// error, never as its truncated low bits.
TEST_F(SettingsStoreFaultTest, IntegersBeyond32BitsReadAsOutOfRange) {
    Seed();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "INSERT INTO ints VALUES('Big', 8589934593), ('Small', -8589934593), "
                           "('Edge', 2147483647)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    LogCapture log;
    SettingsStore store;
    ASSERT_TRUE(store.Open(dir.Path()));
    EXPECT_EQ(store.GetInt("Big"), INT_MAX);
    EXPECT_EQ(store.GetInt("Small"), INT_MIN);
    EXPECT_EQ(store.GetInt("Edge"), INT_MAX);
    EXPECT_EQ(log.Count("beyond 32 bits"), 2);
}

// A schema edited in place still passes the integrity check; a store whose tables are not its own is
// set aside like any corrupt file, and a fresh one starts that saves again.
TEST_F(SettingsStoreFaultTest, TablesOtherThanTheStoresAreSetAside) {
    const struct {
        const char* what;
        const char* sql;
    } cases[] = {
        {"a column renamed",
         "PRAGMA writable_schema=ON; UPDATE sqlite_master SET sql = replace(sql, 'value INTEGER', "
         "'amount INTEGER') WHERE name = 'ints'; PRAGMA writable_schema=OFF;"},
        {"a value of another kind",
         "PRAGMA writable_schema=ON; UPDATE sqlite_master SET sql = replace(sql, 'value REAL', 'value BLOB') "
         "WHERE name = 'floats'; PRAGMA writable_schema=OFF;"},
        {"a table gone", "DROP TABLE texts;"},
        {"a table of another program", "CREATE TABLE photos(name TEXT);"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& e : fs::directory_iterator(dir.Path())) fs::remove_all(e.path());
        Seed();
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(File().c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, c.sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
        ASSERT_EQ(sqlite3_open(File().c_str(), &db), SQLITE_OK);
        std::string check;
        sqlite3_exec(
            db, "PRAGMA integrity_check",
            [](void* out, int, char** v, char**) {
                *static_cast<std::string*>(out) = v[0] ? v[0] : "";
                return 0;
            },
            &check, nullptr);
        sqlite3_close(db);
        ASSERT_EQ(check, "ok") << "the damage passes the integrity check";

        LogCapture log;
        fs::path aside;
        {
            SettingsStore store;
            EXPECT_TRUE(store.Open(dir.Path()));
            EXPECT_FALSE(store.SavingFails());
            EXPECT_EQ(store.GetInt("CoinKey"), 0) << "a fresh store";
            aside = store.SetAside();
            EXPECT_TRUE(store.SetInt("CoinKey", 5));
        }
        EXPECT_TRUE(log.Contains("moving it aside", LogLevel::Error));
        ASSERT_FALSE(aside.empty());
        EXPECT_TRUE(fs::exists(aside));
        SettingsStore after;
        ASSERT_TRUE(after.Open(dir.Path()));
        EXPECT_EQ(after.GetInt("CoinKey"), 5);
        EXPECT_TRUE(after.SetAside().empty());
    }
}

// Values written in one transaction reach the file together at its commit.
TEST_F(SettingsStoreFaultTest, TransactionWritesTogether) {
    SettingsStore store;
    ASSERT_TRUE(store.Open(dir.Path()));
    {
        SettingsStore::Transaction together(store);
        store.SetInt("A", 1);
        store.SetString("B", "two");
        EXPECT_TRUE(together.Commit());
    }
    const pid_t pid = fork();
    if (pid == 0) {
        SettingsStore::Transaction together(store);
        store.SetInt("A", 5);
        store.SetInt("C", 3);
        kill(getpid(), SIGKILL);  // before the commit: neither is written
    }
    int status = 0;
    waitpid(pid, &status, 0);
    store.Close();
    SettingsStore after;
    ASSERT_TRUE(after.Open(dir.Path()));
    EXPECT_EQ(after.GetInt("A"), 1);
    EXPECT_EQ(after.GetString("B"), "two");
    EXPECT_FALSE(after.HasKey("C"));
}

}  // namespace

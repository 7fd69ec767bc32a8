#include "platform/storage/SettingsStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <random>

#include "platform/log/Log.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

class SettingsStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_FALSE(dir.Path().empty());
    }

    // Moved-aside files; `withJournals` adds their -wal and -shm companions.
    std::vector<fs::path> AsideFiles(bool withJournals = false) const {
        std::vector<fs::path> out;
        for (const auto& e : fs::directory_iterator(dir.Path())) {
            const std::string name = e.path().filename().string();
            const bool journal = name.ends_with("-wal") || name.ends_with("-shm");
            if (name.starts_with("settings.db.corrupt-") && (withJournals || !journal))
                out.push_back(e.path());
        }
        return out;
    }

    TempFolder dir;
};

void WriteAll(const fs::path& p, const std::string& bytes, std::streamoff at = 0) {
    std::fstream out(p, std::ios::binary | std::ios::in | std::ios::out);
    if (!out) out.open(p, std::ios::binary | std::ios::out);
    out.seekp(at);
    out.write(bytes.data(), std::streamsize(bytes.size()));
}

std::string Garbage(size_t n, unsigned seed) {
    std::mt19937 rng(seed);
    std::string s(n, '\0');
    for (char& c : s) c = char(rng());
    return s;
}

}  // namespace

// One key holds an int, a float and a text independently, and all three come back from the file.
TEST_F(SettingsStoreTest, KindsAreKeptApartAndSurviveReopen) {
    {
        SettingsStore store;
        ASSERT_TRUE(store.Open(dir.Path()));
        EXPECT_TRUE(store.IsFileBacked());
        EXPECT_TRUE(store.SetInt("Key", 42));
        EXPECT_TRUE(store.SetFloat("Key", 0.1f));
        EXPECT_TRUE(store.SetString("Key", "text"));
        store.SetInt("OnlyInt", -7);
        EXPECT_EQ(store.GetInt("Key"), 42);
        EXPECT_FLOAT_EQ(store.GetFloat("Key"), 0.1f);
        EXPECT_EQ(store.GetString("Key"), "text");
        // The other kinds of a key stored in one kind read their defaults.
        EXPECT_EQ(store.GetString("OnlyInt", "none"), "none");
        EXPECT_EQ(store.GetFloat("OnlyInt", 2.5f), 2.5f);
        EXPECT_TRUE(store.HasInt("OnlyInt"));
        EXPECT_FALSE(store.HasFloat("OnlyInt"));
        EXPECT_FALSE(store.HasString("OnlyInt"));
        EXPECT_TRUE(store.HasKey("OnlyInt"));
    }
    SettingsStore store;
    ASSERT_TRUE(store.Open(dir.Path()));
    EXPECT_EQ(store.GetInt("Key"), 42);
    EXPECT_EQ(store.GetFloat("Key"), 0.1f);  // exact: floats round-trip through the file
    EXPECT_EQ(store.GetString("Key"), "text");
    EXPECT_EQ(store.GetInt("OnlyInt"), -7);
    EXPECT_FALSE(store.HasString("OnlyInt"));
}

// Keys and values are outside input: quotes, SQL, NUL bytes, non-ASCII and the empty key are data.
TEST_F(SettingsStoreTest, AwkwardKeysAndValuesAreData) {
    const std::vector<std::string> keys = {"",       "'; DROP TABLE ints; --",
                                           "a\"b'c", std::string("nul\0inside", 10),
                                           "ключ ☃", std::string(5000, 'k')};
    {
        SettingsStore store;
        ASSERT_TRUE(store.Open(dir.Path()));
        for (size_t i = 0; i < keys.size(); ++i) {
            store.SetInt(keys[i], int(i) + 100);
            store.SetString(keys[i], keys[i] + "|value");
        }
        store.SetInt("nul", 1);  // a prefix of the NUL key is another key
        store.SetInt(std::string_view("a\"b'c").substr(0, 1), 5);
    }
    SettingsStore store;
    ASSERT_TRUE(store.Open(dir.Path()));
    for (size_t i = 0; i < keys.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(store.GetInt(keys[i]), int(i) + 100);
        EXPECT_EQ(store.GetString(keys[i]), keys[i] + "|value");
    }
    EXPECT_EQ(store.GetInt("nul"), 1);
    EXPECT_EQ(store.GetInt("a"), 5);
}

TEST_F(SettingsStoreTest, OverwriteAndDeletePersist) {
    {
        SettingsStore store;
        ASSERT_TRUE(store.Open(dir.Path()));
        store.SetInt("Coin", 1);
        store.SetInt("Coin", 2);
        store.SetInt("Gone", 1);
        store.SetString("Gone", "x");
        store.SetFloat("Gone", 1.0f);
        store.DeleteKey("Gone");
        EXPECT_FALSE(store.HasKey("Gone"));
        store.DeleteKey("NeverThere");
        store.Save();
    }
    {
        SettingsStore store;
        ASSERT_TRUE(store.Open(dir.Path()));
        EXPECT_EQ(store.GetInt("Coin"), 2);
        EXPECT_FALSE(store.HasKey("Gone"));
        store.DeleteAll();
        EXPECT_FALSE(store.HasKey("Coin"));
        store.SetInt("After", 3);
    }
    SettingsStore store;
    ASSERT_TRUE(store.Open(dir.Path()));
    EXPECT_FALSE(store.HasKey("Coin"));
    EXPECT_EQ(store.GetInt("After"), 3);
}

// A write that returned is in the file even when the process dies right after: a child writes in a
// loop and reports each returned write through a pipe until the parent kills it.
TEST_F(SettingsStoreTest, ReturnedWriteSurvivesSigkill) {
    const int targets[] = {1, 40, 200, 700};
    for (int round = 0; round < int(std::size(targets)); ++round) {
        SCOPED_TRACE(round);
        const int base = (round + 1) * 1'000'000;
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            SettingsStore store;
            if (!store.Open(dir.Path())) _exit(2);
            for (int i = 1;; ++i) {
                if (!store.SetInt("Counter", base + i)) _exit(3);
                if (!store.SetString("Text", std::to_string(base + i))) _exit(3);
                if (write(fds[1], &i, sizeof i) != sizeof i) _exit(4);
            }
        }
        close(fds[1]);
        int last = 0, v = 0;
        while (last < targets[round] && read(fds[0], &v, sizeof v) == sizeof v) last = v;
        kill(pid, SIGKILL);
        // Whatever the child reported before it died counts too.
        while (read(fds[0], &v, sizeof v) == sizeof v) last = v;
        close(fds[0]);
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);
        ASSERT_GE(last, targets[round]);

        SettingsStore store;
        ASSERT_TRUE(store.Open(dir.Path()));
        // The write after the last report may or may not have committed; nothing before it is lost.
        const int counter = store.GetInt("Counter") - base;
        EXPECT_TRUE(counter == last || counter == last + 1) << counter << " vs " << last;
        const int text = std::stoi(store.GetString("Text", "0")) - base;
        EXPECT_TRUE(text == last || text == last + 1) << text << " vs " << last;
    }
    EXPECT_TRUE(AsideFiles().empty());
}

// A damaged file is moved aside with an error, and a fresh store starts with defaults.
TEST_F(SettingsStoreTest, UnusableFileIsMovedAsideAndAFreshStoreStarts) {
    const fs::path file = dir.Path() / SettingsStore::FileName;
    struct Case {
        const char* name;
        std::function<void()> damage;
    };
    const Case cases[] = {
        {"garbage bytes", [&] { WriteAll(file, Garbage(8192, 1)); }},
        {"garbage with a stale journal",
         [&] {
             WriteAll(file, Garbage(4096, 2));
             WriteAll(file.string() + "-wal", Garbage(4096, 3));
         }},
        {"valid header, damaged pages",
         [&] {
             {
                 SettingsStore store;
                 ASSERT_TRUE(store.Open(dir.Path()));
                 for (int i = 0; i < 2000; ++i)
                     store.SetString("Key" + std::to_string(i), std::string(40, 'v'));
             }  // closing checkpoints everything into the main file
             ASSERT_GT(fs::file_size(file), 4u * 4096);
             WriteAll(file, Garbage(3 * 4096, 4), 4096);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& p : AsideFiles(true)) fs::remove(p);
        c.damage();
        const std::string before = FileBytes(file);
        const bool hadJournal = fs::exists(file.string() + "-wal");
        const std::string journal = hadJournal ? FileBytes(file.string() + "-wal") : "";
        {
            LogCapture log;
            SettingsStore store;
            EXPECT_TRUE(store.Open(dir.Path()));
            EXPECT_TRUE(store.IsFileBacked());
            EXPECT_TRUE(log.Contains("moving it aside", LogLevel::Error));
            EXPECT_EQ(store.GetInt("Key0", 9), 9);
            EXPECT_FALSE(store.HasKey("Key0"));
            store.SetInt("Fresh", 1);
        }
        const auto aside = AsideFiles();
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(FileBytes(aside[0]), before);
        // A stale journal goes with its file rather than being replayed into the fresh one.
        if (hadJournal) {
            EXPECT_EQ(FileBytes(aside[0].string() + "-wal"), journal);
        }
        SettingsStore reopened;
        LogCapture log;
        ASSERT_TRUE(reopened.Open(dir.Path()));
        EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);
        EXPECT_EQ(reopened.GetInt("Fresh"), 1);
        reopened.Close();
        fs::remove(file);
    }
}

TEST_F(SettingsStoreTest, NoUsableFolderKeepsValuesInMemory) {
    const fs::path notAFolder = dir.Path() / "file";
    WriteAll(notAFolder, "x");
    LogCapture log;
    SettingsStore store;
    EXPECT_FALSE(store.Open(notAFolder));
    EXPECT_GE(log.CountLevel(LogLevel::Error), 1);
    EXPECT_FALSE(store.IsFileBacked());
    EXPECT_FALSE(store.SetInt("Coin", 5));  // kept for the run, but not saved
    EXPECT_EQ(store.GetInt("Coin"), 5);
}

// A file in use by another store is not damaged: it is left alone, and the latecomer keeps memory only.
TEST_F(SettingsStoreTest, FileInUseIsLeftAlone) {
    {
        SettingsStore earlier;
        ASSERT_TRUE(earlier.Open(dir.Path()));
        earlier.SetInt("Coin", 3);
    }
    SettingsStore first;  // holds the file from its open on, written to or not
    ASSERT_TRUE(first.Open(dir.Path()));
    LogCapture log;
    SettingsStore second;
    EXPECT_FALSE(second.Open(dir.Path()));
    EXPECT_FALSE(second.IsFileBacked());
    EXPECT_TRUE(log.Contains("memory only", LogLevel::Error));
    EXPECT_FALSE(log.Contains("moving it aside"));
    EXPECT_TRUE(AsideFiles(true).empty());
    EXPECT_EQ(second.GetInt("Coin", -1), -1);
    first.SetInt("Coin", 4);
    first.Close();
    ASSERT_TRUE(second.Open(dir.Path()));
    EXPECT_EQ(second.GetInt("Coin"), 4);
}

TEST_F(SettingsStoreTest, CurrentIsTheStoreMadeCurrentElseMemoryOnly) {
    {
        SettingsStore store;
        ASSERT_TRUE(store.Open(dir.Path()));
        store.MakeCurrent();
        EXPECT_EQ(&SettingsStore::Current(), &store);
    }  // a destroyed store stops being current

    LogCapture log;
    SettingsStore& fallback = SettingsStore::Current();
    SettingsStore::Current();
    EXPECT_EQ(log.Count("none open"), 1);
    EXPECT_FALSE(fallback.IsFileBacked());
    fallback.SetInt("Memory", 1);
    EXPECT_EQ(SettingsStore::Current().GetInt("Memory"), 1);

    SettingsStore other;
    other.MakeCurrent();
    EXPECT_EQ(&SettingsStore::Current(), &other);
    SettingsStore::ClearCurrent();
}

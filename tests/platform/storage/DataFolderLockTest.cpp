#include "platform/storage/DataFolderLock.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <string>

#include "tests/support/TempFolder.h"
#include "tests/support/WithoutRoot.h"

TEST(DataFolderLock, OneHolderPerFolderUntilItLetsGo) {
    TempFolder a, b;
    DataFolderLock first, second, other;
    ASSERT_TRUE(first.Acquire(a.Path())) << first.Error();
    EXPECT_FALSE(second.Acquire(a.Path()));
    EXPECT_TRUE(second.HeldElsewhere());
    EXPECT_NE(second.Error().find("already running on " + a.Path().string()), std::string::npos)
        << second.Error();
    EXPECT_TRUE(other.Acquire(b.Path())) << "another folder is free";
    first.Release();
    EXPECT_TRUE(second.Acquire(a.Path())) << second.Error();
}

TEST(DataFolderLock, AFolderThatCannotHoldTheLockIsNotTakenForABusyOne) {
    TempFolder a;
    DataFolderLock lock;
    EXPECT_FALSE(lock.Acquire(a.Path() / "missing"));
    EXPECT_FALSE(lock.HeldElsewhere());
    EXPECT_NE(lock.Error().find("cannot make"), std::string::npos) << lock.Error();
}

namespace {

std::string Contents(const std::filesystem::path& p) {
    std::ifstream in(p);
    return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

// A link or anything but a regular file under the lock's name is refused with a reason; a file of the
// player's that a link points at is left as it was.
TEST(DataFolderLock, ALinkOrAnOddFileAsTheLockIsRefused) {
    namespace fs = std::filesystem;
    struct Case {
        const char* what;
        std::function<void(const fs::path& lock, const fs::path& notes)> plant;
        const char* says;
    } cases[] = {
        {"a link to a file", [](const fs::path& l, const fs::path& n) { fs::create_symlink(n, l); },
         "symbolic link"},
        {"a dangling link",
         [](const fs::path& l, const fs::path& n) { fs::create_symlink(n.string() + ".x", l); },
         "symbolic link"},
        {"a pipe", [](const fs::path& l, const fs::path&) { mkfifo(l.c_str(), 0644); }, "not a regular file"},
        {"a folder", [](const fs::path& l, const fs::path&) { fs::create_directory(l); },
         "not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder home, data;
        const fs::path notes = home.Path() / "notes.txt";
        std::ofstream(notes) << "my notes";
        c.plant(data.Path() / DataFolderLock::FileName, notes);
        DataFolderLock lock;
        EXPECT_FALSE(lock.Acquire(data.Path()));
        EXPECT_FALSE(lock.HeldElsewhere());
        EXPECT_NE(lock.Error().find(c.says), std::string::npos) << lock.Error();
        EXPECT_EQ(Contents(notes), "my notes");
        EXPECT_FALSE(fs::exists(notes.string() + ".x"));
    }
}

// A folder that takes no writes still runs one game at a time: through a lock file already there,
// else one under $XDG_RUNTIME_DIR, else with none, which the lock says.
TEST(DataFolderLock, AReadOnlyFolderIsLockedAnotherWayOrSaysItIsNot) {
    namespace fs = std::filesystem;
    struct Case {
        const char* what;
        bool lockFileThere;
        bool runtimeDir;
        const char* note;  // empty: locked in the folder itself
        bool oneGame;
    } cases[] = {
        {"lock file there", true, true, "", true},
        {"no lock file", false, true, "kept through", true},
        {"no lock file, no runtime folder", false, false, "running without one", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder tmp;
        const fs::path data = tmp.Path() / "data", runtime = tmp.Path() / "runtime";
        fs::create_directories(data);
        fs::create_directories(runtime);
        if (c.lockFileThere) {
            std::ofstream(data / DataFolderLock::FileName) << "";
            chmod((data / DataFolderLock::FileName).c_str(), 0444);
        }
        chmod(data.c_str(), 0555);
        const int rc = without_root::InChild(tmp.Path(), [&] {
            c.runtimeDir ? setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1) : unsetenv("XDG_RUNTIME_DIR");
            DataFolderLock first, second;
            if (!first.Acquire(data)) return 1;
            if (first.Note().find(c.note) == std::string::npos) return 2;
            if (*c.note == 0 && first.LockFile() != data / DataFolderLock::FileName) return 3;
            if (c.oneGame && (second.Acquire(data) || !second.HeldElsewhere())) return 4;
            return 0;
        });
        EXPECT_EQ(rc, 0);
        chmod(data.c_str(), 0755);
        EXPECT_EQ(fs::exists(data / DataFolderLock::FileName), c.lockFileThere);
    }
}

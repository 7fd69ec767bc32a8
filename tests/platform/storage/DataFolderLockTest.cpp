/*
 * Checks that a lock file lets one holder at a time use a data folder, and that failures are told
 * apart from a busy folder. Acquire answers true or false; after a refusal HeldElsewhere and Error
 * say why, and after a success Note and LockFile say how the lock is kept. The cases plant odd
 * files under the lock's name or make the folder read-only, the latter in child processes that
 * report by exit code.
 */
#include "platform/storage/DataFolderLock.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <string>

#include "tests/support/TempFolder.h"
#include "tests/support/WithoutRoot.h"

TEST(DataFolderLock, OneHolderPerFolderUntilItLetsGo) {
    TempFolder a, b;
    DataFolderLock first, second, other;
    ASSERT_TRUE(first.Acquire(a.Path())) << first.Error();
    // Two lock objects in one process must exclude each other just as two processes would, so the
    // kind of lock used cannot be one that the system grants per process.
    EXPECT_FALSE(second.Acquire(a.Path()));
    EXPECT_TRUE(second.HeldElsewhere());
    EXPECT_NE(second.Error().find("already running on " + a.Path().string()), std::string::npos)
        << second.Error();
    EXPECT_TRUE(other.Acquire(b.Path())) << "another folder is free";
    first.Release();
    // An object whose Acquire failed can be tried again once the holder has let go.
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
    // The empty braces make the end iterator, so the whole file is read; a file that cannot be
    // opened gives an empty string.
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
        // The notes live in a folder apart from the data folder, so a link planted as the lock
        // leads outside it.
        TempFolder home, data;
        const fs::path notes = home.Path() / "notes.txt";
        std::ofstream(notes) << "my notes";
        c.plant(data.Path() / DataFolderLock::FileName, notes);
        DataFolderLock lock;
        EXPECT_FALSE(lock.Acquire(data.Path()));
        EXPECT_FALSE(lock.HeldElsewhere());
        EXPECT_NE(lock.Error().find(c.says), std::string::npos) << lock.Error();
        EXPECT_EQ(Contents(notes), "my notes");
        // For the dangling link this shows that Acquire did not follow it and create the file it
        // names.
        EXPECT_FALSE(fs::exists(notes.string() + ".x"));
    }
}

// A folder that takes no writes (read-only permissions, checked without root, or a read-only mount,
// checked as root) still runs one game at a time: through a lock file already there, else one under
// $XDG_RUNTIME_DIR, else with none, which the lock says.
TEST(DataFolderLock, AReadOnlyFolderIsLockedAnotherWayOrSaysItIsNot) {
    namespace fs = std::filesystem;
    struct Case {
        const char* what;
        bool mount;
        bool lockFileThere;
        bool runtimeDir;
        const char* note;  // empty: locked in the folder itself
        bool oneGame;
    } cases[] = {
        {"lock file there", false, true, true, "", true},
        {"no lock file", false, false, true, "kept through", true},
        {"no lock file, no runtime folder", false, false, false, "running without one", false},
        {"mounted read-only, lock file there", true, true, true, "", true},
        {"mounted read-only, no lock file", true, false, true, "kept through", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder tmp;
        const fs::path data = tmp.Path() / "data", runtime = tmp.Path() / "runtime";
        fs::create_directories(data);
        fs::create_directories(runtime);
        if (c.lockFileThere) {
            std::ofstream(data / DataFolderLock::FileName) << "";
            // The lock file itself is read-only too, so the lock has to work on a file that an
            // ordinary user cannot open for writing.
            chmod((data / DataFolderLock::FileName).c_str(), 0444);
        }
        // Steps are reported as numbers because a failed expectation inside a forked child would
        // not reach the parent's test result.
        auto body = [&] {
            c.runtimeDir ? setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1) : unsetenv("XDG_RUNTIME_DIR");
            DataFolderLock first, second;
            if (!first.Acquire(data)) return 1;
            // An empty note is found in any text, so this line lets those cases through; the next
            // one checks instead that the lock file is the folder's own.
            if (first.Note().find(c.note) == std::string::npos) return 2;
            if (*c.note == 0 && first.LockFile() != data / DataFolderLock::FileName) return 3;
            if (c.oneGame && (second.Acquire(data) || !second.HeldElsewhere())) return 4;
            return 0;
        };
        int rc;
        if (c.mount) {
            // A mount of its own, in a mount namespace of its own, so nothing outside the child sees it.
            const pid_t pid = fork();
            if (pid == 0) {
                // The order matters: leave the shared mount namespace, make its mounts private so
                // changes do not spread back, bind the folder onto itself to make it a mount
                // point, and only then remount it read-only.
                if (unshare(CLONE_NEWNS) != 0 ||
                    mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
                    mount(data.c_str(), data.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
                    mount(nullptr, data.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
                    _exit(77);
                _exit(body());
            }
            int status = 0;
            waitpid(pid, &status, 0);
            // A child that died from a signal gives 100, which is distinct from the step numbers 1
            // to 4 and from 77.
            rc = WIFEXITED(status) ? WEXITSTATUS(status) : 100;
            if (rc == 77) {
                std::printf("No read-only mount can be made here: \"%s\" not checked\n", c.what);
                continue;
            }
        } else {
            // Without write permission no file can be made in the folder; it is restored
            // afterwards so that its contents can be deleted again.
            chmod(data.c_str(), 0555);
            rc = without_root::InChild(tmp.Path(), body);
            chmod(data.c_str(), 0755);
        }
        EXPECT_EQ(rc, 0);
        // A lock file is there only if the case planted it: the fallbacks must neither create one
        // in the folder nor remove it.
        EXPECT_EQ(fs::exists(data / DataFolderLock::FileName), c.lockFileThere);
    }
}

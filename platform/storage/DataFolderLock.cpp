#include "platform/storage/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

namespace fs = std::filesystem;

namespace {

std::string NotRegular(const fs::path& file) {
    return file.string() + " is not a regular file; the game does not use it (remove it and start again)";
}

}  // namespace

DataFolderLock::~DataFolderLock() {
    Release();
}

bool DataFolderLock::LockAt(const fs::path& file, int flags, const fs::path& folder, int& openError) {
    openError = 0;
    // Close-on-exec: a child the game starts must not keep the folder locked after the game ends.
    // Not blocking: a pipe under the lock's name must not hold the game.
    const int fd = open(file.c_str(), flags | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0644);
    if (fd < 0) {
        openError = errno;
        if (openError == ELOOP)
            error_ = file.string() +
                     " is a symbolic link; the game does not write through it (remove it and "
                     "start again)";
        else if (openError == EISDIR || openError == ENXIO)  // a folder, or a pipe no one reads
            error_ = NotRegular(file);
        else
            error_ = "cannot make " + file.string() + ": " + std::strerror(openError);
        return false;
    }
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        error_ = NotRegular(file);
        return false;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int e = errno;
        close(fd);
        heldElsewhere_ = e == EWOULDBLOCK;
        error_ = heldElsewhere_ ? "Slot Fit is already running on " + folder.string() +
                                      "; close that game first (or give this one --data-dir)"
                                : "cannot lock " + file.string() + ": " + std::strerror(e);
        return false;
    }
    // The holder's process id, for whoever wonders which game it is; the lock itself is what counts.
    if ((flags & O_ACCMODE) != O_RDONLY) {
        const std::string pid = std::to_string(getpid()) + "\n";
        if (ftruncate(fd, 0) == 0) {
            const ssize_t n = write(fd, pid.data(), pid.size());
            (void)n;  // only informative; a folder that takes no writes shows when the settings open
        }
    }
    fd_ = fd;
    lockFile_ = file;
    return true;
}

bool DataFolderLock::Acquire(const fs::path& folder) {
    Release();
    heldElsewhere_ = false;
    error_.clear();
    note_.clear();
    const fs::path file = folder / FileName;
    int openError = 0;
    if (LockAt(file, O_RDWR | O_CREAT, folder, openError)) return true;
    if (openError != EACCES && openError != EROFS && openError != EPERM) return false;
    // A folder that takes no writes: a lock file already there locks as well opened for reading.
    const std::string why = error_;
    if (LockAt(file, O_RDONLY, folder, openError)) return true;
    if (openError != ENOENT) return false;
    return AcquireElsewhere(folder, why);
}

bool DataFolderLock::AcquireElsewhere(const fs::path& folder, const std::string& why) {
    struct stat st {};
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (stat(folder.c_str(), &st) == 0 && runtime && *runtime && fs::path(runtime).is_absolute()) {
        // Named by the folder's device and inode, so every path to the same folder finds the same lock.
        const fs::path file = fs::path(runtime) / ("slotfit-" + std::to_string(uintmax_t(st.st_dev)) + "-" +
                                                   std::to_string(uintmax_t(st.st_ino)) + ".lock");
        int openError = 0;
        if (LockAt(file, O_RDWR | O_CREAT, folder, openError)) {
            note_ = "The data folder " + folder.string() + " takes no writes (" + why +
                    "); one game per folder is kept through " + file.string();
            return true;
        }
        if (heldElsewhere_ || openError == ELOOP || openError == 0) return false;
    }
    error_.clear();
    note_ = "The data folder " + folder.string() + " takes no writes (" + why +
            ") and no lock can be made for it elsewhere ($XDG_RUNTIME_DIR); running without one, so a "
            "second game on this folder is not noticed";
    return true;
}

void DataFolderLock::Release() {
    lockFile_.clear();
    if (fd_ < 0) return;
    flock(fd_, LOCK_UN);
    close(fd_);
    fd_ = -1;
}

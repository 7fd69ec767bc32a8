#include "platform/storage/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

DataFolderLock::~DataFolderLock() {
    Release();
}

bool DataFolderLock::Acquire(const std::filesystem::path& folder) {
    Release();
    heldElsewhere_ = false;
    error_.clear();
    const std::filesystem::path file = folder / FileName;
    // Close-on-exec: a child the game starts must not keep the folder locked after the game ends.
    const int fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        error_ = "cannot make " + file.string() + ": " + std::strerror(errno);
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
    const std::string pid = std::to_string(getpid()) + "\n";
    if (ftruncate(fd, 0) == 0) {
        const ssize_t n = write(fd, pid.data(), pid.size());
        (void)n;  // only informative; a folder that takes no writes shows when the settings open
    }
    fd_ = fd;
    return true;
}

void DataFolderLock::Release() {
    if (fd_ < 0) return;
    flock(fd_, LOCK_UN);
    close(fd_);
    fd_ = -1;
}

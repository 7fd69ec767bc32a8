// One game per data folder: an advisory lock on `slotfit.lock` inside it, held for the life of the
// object. The system drops it when the process ends however it ends, so a crash leaves no stale lock.
// The lock file is opened without following a symbolic link and only when it is a regular file, so a
// link planted under its name never has a file of the player's written through it. A folder that takes
// no writes (read-only permissions or mount) is still locked: through a lock file already there, else
// one under $XDG_RUNTIME_DIR named by the folder's identity, else not at all, which Note() says.
#pragma once

#include <filesystem>
#include <string>

class DataFolderLock {
  public:
    static constexpr const char* FileName = "slotfit.lock";

    DataFolderLock() = default;
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // Takes the lock without waiting. False when another process holds it (`HeldElsewhere()`) or the
    // lock file is refused or cannot be made in a folder that takes writes; `Error()` says which, in
    // words for the player. True with `Note()` set when the game runs on another lock or without one.
    bool Acquire(const std::filesystem::path& folder);
    void Release();
    bool Held() const { return fd_ >= 0; }
    bool HeldElsewhere() const { return heldElsewhere_; }
    const std::string& Error() const { return error_; }
    const std::string& Note() const { return note_; }
    // The file locked; empty when none is.
    const std::filesystem::path& LockFile() const { return lockFile_; }

  private:
    // Locks `file`, opened with `flags`; false with `error_` set (and errno kept in `openError`).
    bool LockAt(const std::filesystem::path& file, int flags, const std::filesystem::path& folder,
                int& openError);
    // The lock of a folder that takes no writes and has no lock file.
    bool AcquireElsewhere(const std::filesystem::path& folder, const std::string& why);

    int fd_ = -1;
    bool heldElsewhere_ = false;
    std::string error_;
    std::string note_;
    std::filesystem::path lockFile_;
};

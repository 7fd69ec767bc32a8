// One game per data folder: an advisory lock on `slotfit.lock` inside it, held for the life of the
// object. The system drops it when the process ends however it ends, so a crash leaves no stale lock.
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
    // lock file cannot be made; `Error()` says which, in words for the player.
    bool Acquire(const std::filesystem::path& folder);
    void Release();
    bool Held() const { return fd_ >= 0; }
    bool HeldElsewhere() const { return heldElsewhere_; }
    const std::string& Error() const { return error_; }

  private:
    int fd_ = -1;
    bool heldElsewhere_ = false;
    std::string error_;
};

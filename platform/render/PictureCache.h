// Rasterised pictures kept on disk between runs, so that a picture is rasterised once and later runs
// read its pixels back instead. An entry is named by a key (a SHA-256 of what the pixels are made
// from and their size), holds the pixels LZ4-compressed with a checksum, and is written to a temporary
// file and renamed into place, so a parallel run or a kill mid-write never leaves a half entry. An
// entry that is short, damaged or not what its name says is removed and counts as a miss. The folder
// is kept under a size cap by removing the entries used longest ago. The cache keeps its files in a
// subfolder of its own and counts or removes only files named as its entries and temporary files, so
// a folder it is pointed at that holds anything else loses none of it. Nothing here stops the game: a
// location that cannot be used turns the cache off, and a failed write is logged once.
#pragma once

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>

#include "platform/render/Sha256.h"

struct SDL_Surface;

class PictureCache {
  public:
    using Key = Sha256::Digest;
    static constexpr uint64_t kDefaultCapBytes = uint64_t(128) << 20;
    static constexpr const char* kSubfolder = "slotfit-pictures";

    // A cache in `location`/kSubfolder (made when missing); an empty path, or one that cannot be made,
    // is off.
    explicit PictureCache(const std::filesystem::path& location, uint64_t capBytes = kDefaultCapBytes);
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    // The running engine's cache, else the process's: in DefaultFolder() unless UseFolder named another.
    static PictureCache& Shared();
    // $SLOTFIT_CACHE_DIR, else $XDG_CACHE_HOME/slotfit, else ~/.cache/slotfit; empty when none of
    // them is set.
    static std::filesystem::path DefaultFolder();
    // Moves the running engine's cache to `folder` (empty: off), for tests and benchmarks; with no engine
    // running, the process's, which every engine then uses unless it moves its own.
    static void UseFolder(const std::filesystem::path& folder);

    bool On() const { return on_; }
    // The cache's own subfolder, where its files are.
    const std::filesystem::path& Folder() const { return folder_; }

    // New ARGB8888 pixels kept under `key`; none when there is no good entry. The key names the
    // request (a rasteriser may give a pixel less than asked), so the size is the stored one.
    SDL_Surface* Find(const Key& key);
    // Keeps a copy of `pixels` (ARGB8888) under `key`.
    void Store(const Key& key, SDL_Surface* pixels);

    std::filesystem::path EntryFile(const Key& key) const;
    // An entry's checksum of its packed bytes (the fuzzer writes entries that pass it).
    static uint64_t Checksum(const char* data, size_t size);

  private:
    void Remove(const std::filesystem::path& file);
    void WriteFailed(const std::string& why);
    void Account(uint64_t bytes);
    void Evict();

    std::filesystem::path folder_;
    uint64_t capBytes_;
    bool on_ = false;
    std::mutex mutex_;
    bool failureLogged_ = false;
    bool sized_ = false;  // the folder's total has been counted
    uint64_t usedBytes_ = 0;
    uint64_t written_ = 0;  // temporary files made by this process
};

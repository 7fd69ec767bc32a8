/*
 * Turns a key into a file name and trades pixels for a checked, compressed file. Store() packs the
 * pixels behind a header, writes and renames the file, then reports its size to Account(), which
 * starts Evict() when the running total passes the cap. Find() reads the same layout back, testing
 * the header's sizes before it relies on them, and refreshes the file's time, which is what
 * Evict() sorts by. mutex_ guards the counters and the log flag but not the files; SharedMutex()
 * guards the choice of cache for a run.
 */
#include "platform/render/PictureCache.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include <SDL2/SDL.h>
#include <lz4.h>

#include "platform/content/FileRead.h"
#include "platform/log/Log.h"
#include "platform/run/RunState.h"

namespace fs = std::filesystem;

namespace {

// Bumped whenever the layout below changes; an older entry then fails its header and is replaced.
constexpr char kMagic[8] = {'S', 'F', 'P', 'I', 'C', 0, 0, 1};
constexpr const char* kSuffix = ".pic";
constexpr const char* kTempPrefix = ".tmp-";
// At this limit a picture takes 16384 * 16384 * 4 bytes, 1 GiB, so raw sizes still fit the int
// that LZ4 takes.
constexpr uint32_t kMaxSide = 16384;

// Written to disk as it lies in memory, with the packed bytes straight after it. A change of
// fields or their order is a change of layout and needs a new kMagic.
struct Header {
    char magic[8];
    uint32_t width;
    uint32_t height;
    uint8_t key[32];
    uint64_t rawSize;
    uint64_t packedSize;
    uint64_t checksum;  // of the packed bytes
};
// 8 + 4 + 4 + 32 + 3 * 8 = 72, so there is no padding between or after the fields.
static_assert(sizeof(Header) == 72);

}  // namespace

// Cheap and word-wise: it only has to notice damage, the key already says what the entry is.
uint64_t PictureCache::Checksum(const char* data, size_t size) {
    // The size goes into the starting value, then whole 8-byte words, then the rest bytewise: 20
    // bytes make two words and four single bytes. Entries on disk hold the result, so another
    // formula would make Find() reject them.
    uint64_t h = 0x9e3779b97f4a7c15ull ^ size;
    size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        uint64_t w;
        std::memcpy(&w, data + i, 8);
        h = (h ^ w) * 0x100000001b3ull;
        // A multiplication carries changes only towards the higher bits; the shift brings them
        // back down.
        h ^= h >> 29;
    }
    for (; i < size; ++i) h = (h ^ uint8_t(data[i])) * 0x100000001b3ull;
    return h ^ (h >> 32);
}

namespace {

// read() may deliver less than asked, so this loops until the buffer is full. The file ending
// early counts as failure.
bool ReadAll(int fd, char* to, size_t size) {
    while (size > 0) {
        const ssize_t n = ::read(fd, to, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        to += n;
        size -= size_t(n);
    }
    return true;
}

bool WriteAll(int fd, const char* from, size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, from, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write of zero bytes sets no errno, and Store() reports errno as the reason.
            if (n == 0) errno = ENOSPC;
            return false;
        }
        from += n;
        size -= size_t(n);
    }
    return true;
}

// Account() counts both owned kinds; Evict() removes entries by last use but temporary files by
// age alone.
enum class Own { No, Entry, Temporary };

bool AllOf(std::string_view s, bool (*ok)(char)) {
    // all_of holds for an empty range, so emptiness is refused first; otherwise ".tmp--5" would
    // pass as a temporary file.
    return !s.empty() && std::all_of(s.begin(), s.end(), ok);
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsHexDigit(char c) {
    return IsDigit(c) || (c >= 'a' && c <= 'f');
}

// Only regular files named as the cache names them are its own: "<64 hex digits>.pic" and
// ".tmp-<pid>-<serial>". A link is never one, whatever it is called.
Own OwnFile(const fs::directory_entry& e) {
    std::error_code ec;
    // is_regular_file follows a link to its target, so links need the second test.
    if (!e.is_regular_file(ec) || e.is_symlink(ec)) return Own::No;
    const std::string name = e.path().filename().string();
    const std::string_view n(name);
    const size_t suffix = std::strlen(kSuffix);
    if (n.size() == 64 + suffix && n.substr(64) == kSuffix && AllOf(n.substr(0, 64), IsHexDigit))
        return Own::Entry;
    const size_t prefix = std::strlen(kTempPrefix);
    if (n.substr(0, prefix) == kTempPrefix) {
        const std::string_view rest = n.substr(prefix);
        // For ".tmp-812-3" the rest is "812-3", which splits into "812" and "3". A second dash
        // lands in the last part and fails the digit test.
        const size_t dash = rest.find('-');
        if (dash != std::string_view::npos && AllOf(rest.substr(0, dash), IsDigit) &&
            AllOf(rest.substr(dash + 1), IsDigit))
            return Own::Temporary;
    }
    return Own::No;
}

// A run's cache. The default run's is the process's (DefaultFolder() unless start-up named another);
// an engine's run uses that one until it names its own.
struct RunCache {
    std::shared_ptr<PictureCache> cache;
};

// The slot to read or fill, with SharedMutex() held by the caller. An engine's run without a cache
// gets the default run's slot itself, so a cache that Shared() creates there serves the whole
// process.
std::shared_ptr<PictureCache>& SharedSlot() {
    RunCache& own = CurrentRun<RunCache>();
    if (own.cache || RunState::Current().IsDefault()) return own.cache;
    return RunState::Default().Get<RunCache>().cache;
}

std::mutex& SharedMutex() {
    static std::mutex m;
    return m;
}

}  // namespace

PictureCache::PictureCache(const fs::path& location, uint64_t capBytes)
    : folder_(location.empty() ? fs::path() : location / kSubfolder), capBytes_(capBytes) {
    if (folder_.empty()) return;
    std::error_code ec;
    fs::create_directories(folder_, ec);
    // The folder's existence decides, not the error from creating it. on_ turns true only after
    // this test, and Find() and Store() do nothing without it.
    if (!fs::is_directory(folder_, ec)) {
        Log::Infof("Picture cache off: \"{}\" cannot be made a folder", folder_.string());
        return;
    }
    on_ = true;
}

fs::path PictureCache::DefaultFolder() {
    auto set = [](const char* name) -> const char* {
        const char* v = std::getenv(name);
        // A variable set to an empty string counts as unset, so the next choice is tried.
        return v && *v ? v : nullptr;
    };
    if (const char* dir = set("SLOTFIT_CACHE_DIR")) return fs::path(dir);
    // The base directory rules ignore a relative XDG_CACHE_HOME.
    if (const char* xdg = set("XDG_CACHE_HOME"); xdg && fs::path(xdg).is_absolute())
        return fs::path(xdg) / "slotfit";
    if (const char* home = set("HOME")) return fs::path(home) / ".cache" / "slotfit";
    return {};
}

PictureCache& PictureCache::Shared() {
    std::lock_guard lock(SharedMutex());
    auto& shared = SharedSlot();
    if (!shared) shared = std::make_shared<PictureCache>(DefaultFolder());
    return *shared;
}

// Writes the current run's own slot, not the one SharedSlot() may fall back to. The slot's earlier
// cache is let go, so call Shared() again afterwards rather than keep an older reference.
void PictureCache::UseFolder(const fs::path& folder) {
    std::lock_guard lock(SharedMutex());
    CurrentRun<RunCache>().cache = std::make_shared<PictureCache>(folder);
}

fs::path PictureCache::EntryFile(const Key& key) const {
    return folder_ / (Sha256::Hex(key) + kSuffix);
}

// Takes mutex_, so the caller must not hold it. The size has to be read before the file is gone.
void PictureCache::Remove(const fs::path& file) {
    std::error_code ec;
    const uintmax_t size = fs::file_size(file, ec);
    if (fs::remove(file, ec) && !ec) {
        std::lock_guard lock(mutex_);
        // Before the first count there is no total to correct. The min stops the unsigned total
        // from wrapping below zero when the file is larger than what was counted.
        if (sized_ && size != uintmax_t(-1)) usedBytes_ -= std::min<uint64_t>(usedBytes_, size);
    }
}

SDL_Surface* PictureCache::Find(const Key& key) {
    if (!on_) return nullptr;
    const fs::path file = EntryFile(key);
    FileRead::Failure why;
    const int fd = FileRead::OpenRegular(file.string(), why);  // a FIFO in an entry's place would block
    if (fd < 0) return nullptr;
    struct stat st {};
    Header header{};
    std::unique_ptr<char[]> packed;
    // The tests run left to right, each relying on those before it. A 100 x 50 picture must state
    // a rawSize of 20000, and the file must be exactly 72 + packedSize bytes. The LZ4 limits come
    // before the allocation and keep the later int casts in range.
    bool good = ::fstat(fd, &st) == 0 && uint64_t(st.st_size) > sizeof(Header) &&
                ReadAll(fd, reinterpret_cast<char*>(&header), sizeof header) &&
                std::memcmp(header.magic, kMagic, sizeof kMagic) == 0 &&
                std::memcmp(header.key, key.data(), key.size()) == 0 && header.width > 0 &&
                header.height > 0 && header.width <= kMaxSide && header.height <= kMaxSide &&
                header.rawSize == uint64_t(header.width) * header.height * 4 &&
                header.rawSize <= uint64_t(LZ4_MAX_INPUT_SIZE) &&
                header.packedSize == uint64_t(st.st_size) - sizeof(Header) &&
                header.packedSize <= uint64_t(LZ4_compressBound(int(header.rawSize)));
    if (good) {
        packed.reset(new (std::nothrow) char[header.packedSize]);
        if (!packed) {  // out of memory: the entry itself may be fine
            ::close(fd);
            return nullptr;
        }
        good = ReadAll(fd, packed.get(), header.packedSize) &&
               Checksum(packed.get(), header.packedSize) == header.checksum;
    }
    ::close(fd);
    const int w = int(header.width), h = int(header.height);
    const uint64_t rawSize = header.rawSize;
    SDL_Surface* out = nullptr;
    if (good) {
        out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!out) return nullptr;  // out of memory, as above
        const size_t row = size_t(w) * 4;
        // LZ4 writes one unbroken run of bytes, so it can unpack straight into the surface only
        // when rows have no padding. Otherwise the picture is unpacked aside and copied row by
        // row.
        if (size_t(out->pitch) == row) {
            good = LZ4_decompress_safe(packed.get(), static_cast<char*>(out->pixels), int(header.packedSize),
                                       int(rawSize)) == int(rawSize);
        } else {
            std::unique_ptr<char[]> raw(new (std::nothrow) char[rawSize]);
            good = raw && LZ4_decompress_safe(packed.get(), raw.get(), int(header.packedSize),
                                              int(rawSize)) == int(rawSize);
            for (int y = 0; good && y < h; ++y)
                std::memcpy(static_cast<char*>(out->pixels) + size_t(y) * size_t(out->pitch),
                            raw.get() + size_t(y) * row, row);
        }
    }
    if (!good) {
        if (out) SDL_FreeSurface(out);
        Log::Warningf("Picture cache: a damaged entry was removed ({})", file.filename().string());
        Remove(file);
        return nullptr;
    }
    // Eviction goes by last use.
    ::utimensat(AT_FDCWD, file.c_str(), nullptr, 0);
    return out;
}

void PictureCache::WriteFailed(const std::string& why) {
    std::lock_guard lock(mutex_);
    if (failureLogged_) return;
    failureLogged_ = true;
    Log::Warningf("Picture cache: pictures cannot be kept in \"{}\" ({}); they are rasterised each run",
                  folder_.string(), why);
}

void PictureCache::Store(const Key& key, SDL_Surface* pixels) {
    if (!on_ || !pixels || pixels->format->format != SDL_PIXELFORMAT_ARGB8888 || pixels->w <= 0 ||
        pixels->h <= 0)
        return;
    const size_t row = size_t(pixels->w) * 4;
    const uint64_t rawSize = uint64_t(row) * uint64_t(pixels->h);
    if (pixels->w > int(kMaxSide) || pixels->h > int(kMaxSide) || rawSize > uint64_t(LZ4_MAX_INPUT_SIZE))
        return;
    if (SDL_MUSTLOCK(pixels) && SDL_LockSurface(pixels) != 0) return;
    std::unique_ptr<char[]> gathered;
    const char* raw = static_cast<const char*>(pixels->pixels);
    // The packed form holds no row padding: at width 3 a row is 12 bytes, and with a pitch of 16
    // the last 4 of each are dropped.
    if (size_t(pixels->pitch) != row) {
        gathered.reset(new (std::nothrow) char[rawSize]);
        if (gathered)
            for (int y = 0; y < pixels->h; ++y)
                std::memcpy(gathered.get() + size_t(y) * row, raw + size_t(y) * size_t(pixels->pitch), row);
        // If the allocation failed, raw becomes null here, entry stays null and packedSize stays
        // 0, so the way out still passes the unlock.
        raw = gathered.get();
    }
    const int bound = LZ4_compressBound(int(rawSize));
    // Room for the header is left in front so that one buffer holds the whole file. The bound is
    // LZ4's worst case, which covers pixels that do not shrink.
    std::unique_ptr<char[]> entry(raw ? new (std::nothrow) char[sizeof(Header) + size_t(bound)] : nullptr);
    int packedSize = 0;
    if (entry) packedSize = LZ4_compress_default(raw, entry.get() + sizeof(Header), int(rawSize), bound);
    if (SDL_MUSTLOCK(pixels)) SDL_UnlockSurface(pixels);
    if (packedSize <= 0) return;  // out of memory; nothing to say about the folder
    const uint64_t fileSize = sizeof(Header) + uint64_t(packedSize);
    // An entry larger than the whole cap could not stay within it, and would push the others out
    // first.
    if (fileSize > capBytes_) return;

    Header header{};
    std::memcpy(header.magic, kMagic, sizeof kMagic);
    header.width = uint32_t(pixels->w);
    header.height = uint32_t(pixels->h);
    std::memcpy(header.key, key.data(), key.size());
    header.rawSize = rawSize;
    header.packedSize = uint64_t(packedSize);
    header.checksum = Checksum(entry.get() + sizeof(Header), size_t(packedSize));
    std::memcpy(entry.get(), &header, sizeof header);

    uint64_t serial;
    {
        // The process id keeps parallel runs apart and the serial keeps this cache's threads
        // apart. The lock covers only the counter, so compression and file writes run in parallel.
        std::lock_guard lock(mutex_);
        serial = ++written_;
    }
    const fs::path temp =
        folder_ / (std::string(kTempPrefix) + std::to_string(::getpid()) + "-" + std::to_string(serial));
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        WriteFailed(std::strerror(errno));
        return;
    }
    bool ok = WriteAll(fd, entry.get(), size_t(fileSize));
    // Saved at once, because close() and unlink() may change errno before it is reported.
    int error = ok ? 0 : errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    // No fsync: an entry cut short by a crash fails its checksum and is made again.
    if (ok && ::rename(temp.c_str(), EntryFile(key).c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        WriteFailed(std::strerror(error));
        return;
    }
    // Comes after the rename, because a first count in Account() reads the folder and must find
    // the new entry there.
    Account(fileSize);
}

void PictureCache::Account(uint64_t bytes) {
    bool over;
    {
        std::lock_guard lock(mutex_);
        if (!sized_) {
            // Counted once per run, at its first new entry; other runs' entries since then are
            // found at the next eviction.
            sized_ = true;
            usedBytes_ = 0;
            std::error_code ec;
            for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
                if (OwnFile(*it) == Own::No) continue;
                std::error_code sizeError;
                const uintmax_t size = it->file_size(sizeError);
                if (!sizeError) usedBytes_ += size;
            }
        } else {
            // A running estimate: replacing an entry adds its size again, and other runs' files
            // are not seen. Evict() puts a fresh total in its place.
            usedBytes_ += bytes;
        }
        over = usedBytes_ > capBytes_;
    }
    // Evict() locks mutex_ itself, so it must be called after the block above has released it.
    if (over) Evict();
}

// Lists the folder afresh instead of trusting usedBytes_, and holds no lock while it reads and
// removes files, so other threads can go on using the cache.
void PictureCache::Evict() {
    struct Entry {
        fs::file_time_type used;
        uintmax_t size;
        fs::path file;
    };
    std::vector<Entry> entries;
    uint64_t total = 0;
    std::error_code ec;
    const auto now = fs::file_time_type::clock::now();
    for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        const Own own = OwnFile(*it);
        if (own == Own::No) continue;
        std::error_code e;
        const uintmax_t size = it->file_size(e);
        const fs::file_time_type used = it->last_write_time(e);
        // A file may vanish between the listing and these calls, when another run renames or
        // removes it.
        if (e) continue;
        // A temporary file older than a minute belongs to a run that was killed mid-write.
        if (own == Own::Temporary) {
            // A younger temporary file may still be in the middle of a write, so it stays and its
            // size counts.
            if (now - used > std::chrono::minutes(1))
                fs::remove(it->path(), e);
            else
                total += size;
            continue;
        }
        total += size;
        entries.push_back({used, size, it->path()});
    }
    // Oldest first. The write time stands for the last use because Find() renews it on a hit.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.used < b.used; });
    // Down to nine tenths of the cap, so that the next few entries do not each start an eviction.
    const uint64_t target = capBytes_ / 10 * 9;
    for (const Entry& e : entries) {
        if (total <= target) break;
        std::error_code removeError;
        // Only a file removed here lowers the total; when a removal fails, the loop goes on to the
        // next oldest.
        if (fs::remove(e.file, removeError)) total -= std::min<uint64_t>(total, e.size);
    }
    std::lock_guard lock(mutex_);
    usedBytes_ = total;
}

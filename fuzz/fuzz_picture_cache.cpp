// Picture-cache entries from arbitrary bytes. The bytes are an entry file for a fixed key, with its
// key, packed size and checksum filled in so that the header's sizes and the LZ4 stream behind them
// are what is tried: an entry reads back as pixels of the size it states, or is removed. Then a
// picture made from the bytes is kept and read back pixel for pixel.
#include <SDL2/SDL.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fuzz/FuzzFlags.h"
#include "fuzz/FuzzFolder.h"
#include "platform/log/Log.h"
#include "platform/render/PictureCache.h"
#include "platform/render/Sha256.h"

namespace fs = std::filesystem;

namespace {

constexpr size_t kHeaderSize = 72;
constexpr size_t kKeyAt = 16, kPackedSizeAt = 56, kChecksumAt = 64;

fs::path folder;

PictureCache::Key MakeKey(const std::string& text) {
    return Sha256().Add(text).Finish();
}

void ReadEntry(PictureCache& cache, const uint8_t* data, size_t size) {
    const PictureCache::Key key = MakeKey("fuzz entry");
    std::vector<char> entry(data, data + size);
    uint32_t width = 0, height = 0;
    if (size >= kHeaderSize) {
        std::memcpy(entry.data() + kKeyAt, key.data(), key.size());
        const uint64_t packedSize = size - kHeaderSize;
        std::memcpy(entry.data() + kPackedSizeAt, &packedSize, 8);
        const uint64_t checksum = PictureCache::Checksum(entry.data() + kHeaderSize, packedSize);
        std::memcpy(entry.data() + kChecksumAt, &checksum, 8);
        std::memcpy(&width, entry.data() + 8, 4);
        std::memcpy(&height, entry.data() + 12, 4);
    }
    {
        std::ofstream out(cache.EntryFile(key), std::ios::binary);
        out.write(entry.data(), std::streamsize(entry.size()));
    }
    SDL_Surface* found = cache.Find(key);
    if (found) {
        if (uint32_t(found->w) != width || uint32_t(found->h) != height) std::abort();
        SDL_FreeSurface(found);
    } else if (fs::exists(cache.EntryFile(key))) {
        std::abort();  // a bad entry is removed
    }
}

void KeepAndReadBack(PictureCache& cache, const uint8_t* data, size_t size) {
    if (size < 2) return;
    const int w = 1 + data[0] % 48, h = 1 + data[1] % 48;
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!picture) std::abort();
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<uint8_t*>(picture->pixels) + size_t(y) * size_t(picture->pitch);
        for (int x = 0; x < w * 4; ++x) row[x] = data[size_t(y * w * 4 + x) % size];
    }
    const PictureCache::Key key = MakeKey(std::string(reinterpret_cast<const char*>(data), size));
    cache.Store(key, picture);
    SDL_Surface* back = cache.Find(key);
    if (!back || back->w != w || back->h != h) std::abort();
    for (int y = 0; y < h; ++y)
        if (std::memcmp(static_cast<char*>(picture->pixels) + size_t(y) * size_t(picture->pitch),
                        static_cast<char*>(back->pixels) + size_t(y) * size_t(back->pitch),
                        size_t(w) * 4) != 0)
            std::abort();
    SDL_FreeSurface(back);
    SDL_FreeSurface(picture);
    std::error_code ec;
    fs::remove(cache.EntryFile(key), ec);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // The cache outlives each input, so libFuzzer's leak check after every input that allocated more
    // than it freed ran on most inputs; the leak check at exit stays.
    FuzzFlags::Prepend(argc, argv, {"-detect_leaks=0"});
    Log::SetEcho(false);
    folder = FuzzFolder::Get();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static PictureCache cache(folder / "pictures");
    if (!cache.On()) std::abort();
    ReadEntry(cache, data, size);
    KeepAndReadBack(cache, data, size);
    return 0;
}

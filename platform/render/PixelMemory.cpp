#include "platform/render/PixelMemory.h"

#include <malloc.h>
#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

#include <SDL2/SDL.h>

#include "platform/run/Platform.h"

namespace {

constexpr size_t kHugePage = size_t(2) << 20;
constexpr size_t kPage = 4096;

// The large blocks live: few at a time. Small blocks are plain malloc ones with no header, so the
// many small allocations cost nothing extra; a large block always starts on a huge-page boundary,
// which lets most frees skip the lock.
struct Mapping {
    void* block;
    size_t size;  // what was asked
    size_t mapped;
};

// Never destroyed: SDL frees blocks from exit handlers too.
std::mutex& LargeMutex() {
    static auto* m = new std::mutex;
    return *m;
}

std::vector<Mapping>& LargeBlocks() {
    static auto* blocks = new std::vector<Mapping>;
    return *blocks;
}

bool MaybeLarge(const void* p) {
    return p && reinterpret_cast<uintptr_t>(p) % kHugePage == 0;
}

// The block's mapping, taken out of the list; false for a small block.
bool TakeLarge(void* p, Mapping& out) {
    if (!MaybeLarge(p)) return false;
    std::lock_guard lock(LargeMutex());
    auto& blocks = LargeBlocks();
    for (size_t i = 0; i < blocks.size(); ++i)
        if (blocks[i].block == p) {
            out = blocks[i];
            blocks[i] = blocks.back();
            blocks.pop_back();
            return true;
        }
    return false;
}

bool IsLarge(void* p, size_t& size) {
    if (!MaybeLarge(p)) return false;
    std::lock_guard lock(LargeMutex());
    for (const Mapping& m : LargeBlocks())
        if (m.block == p) {
            size = m.size;
            return true;
        }
    return false;
}

void* Large(size_t size) {
    // Over-sized, then trimmed so that the block starts on a huge-page boundary and nothing else
    // shares its huge pages.
    const size_t body = (size + kPage - 1) / kPage * kPage;
    const size_t total = body + kHugePage;
    auto* mapping =
        static_cast<char*>(mmap(nullptr, total, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
    if (mapping == MAP_FAILED) return nullptr;
    char* block =
        reinterpret_cast<char*>((reinterpret_cast<uintptr_t>(mapping) + kHugePage - 1) & ~(kHugePage - 1));
    char* end = block + body;
    if (block > mapping) munmap(mapping, size_t(block - mapping));
    if (mapping + total > end) munmap(end, size_t(mapping + total - end));
    madvise(block, body, MADV_HUGEPAGE);
    try {
        std::lock_guard lock(LargeMutex());
        LargeBlocks().push_back({block, size, body});
    } catch (...) {
        munmap(block, body);
        return nullptr;
    }
    return block;
}

void* Allocate(size_t size) {
    return size >= PixelMemory::kLargeBlock ? Large(size) : std::malloc(size);
}

void Free(void* p) {
    Mapping m;
    if (TakeLarge(p, m))
        munmap(m.block, m.mapped);
    else
        std::free(p);
}

void* Calloc(size_t count, size_t size) {
    if (size && count > SIZE_MAX / size) return nullptr;
    const size_t n = count * size;
    // Fresh mappings are already zero.
    return n >= PixelMemory::kLargeBlock ? Large(n) : std::calloc(count, size);
}

void* Realloc(void* p, size_t size) {
    size_t old = 0;
    const bool large = IsLarge(p, old);
    if (!large && size < PixelMemory::kLargeBlock) return std::realloc(p, size);
    if (!p) return Allocate(size);
    void* fresh = Allocate(size);
    if (!fresh) return nullptr;
    // A small block's own size is not known here; malloc_usable_size tells how much can be read.
    if (!large) old = malloc_usable_size(p);
    std::memcpy(fresh, p, std::min(size, old));
    Free(p);
    return fresh;
}

}  // namespace

bool PixelMemory::Install() {
    // The browser has no pages to map: its mmap is malloc, which a partial munmap would corrupt.
    if (Platform::kBrowser) return false;
    // Small blocks are malloc's own, so blocks SDL made before are freed right as well.
    static const bool installed = SDL_SetMemoryFunctions(Allocate, Calloc, Realloc, Free) == 0;
    return installed;
}

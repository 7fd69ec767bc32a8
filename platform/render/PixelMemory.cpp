#include "platform/render/PixelMemory.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include <SDL2/SDL.h>

namespace {

constexpr size_t kHugePage = size_t(2) << 20;
constexpr uint64_t kSmall = 0x736d616c6cull;  // "small"
constexpr uint64_t kLarge = 0x6c61726765ull;  // "large"

// Every block starts with this, so that free and realloc know where it came from.
struct alignas(16) Head {
    uint64_t kind;
    size_t size;    // what was asked
    void* mapping;  // large blocks: the whole mapping
    size_t mapped;
};
static_assert(sizeof(Head) % 16 == 0);

Head* HeadOf(void* p) {
    return static_cast<Head*>(p) - 1;
}

void* Large(size_t size) {
    // The block starts on a huge-page boundary, its header in the one small page just before it;
    // the rest of the over-sized mapping is given back, so nothing else lands on a huge page.
    const size_t page = 4096;
    const size_t body = (size + page - 1) / page * page;
    const size_t total = body + kHugePage + page;
    auto* mapping =
        static_cast<char*>(mmap(nullptr, total, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
    if (mapping == MAP_FAILED) return nullptr;
    char* block = reinterpret_cast<char*>((reinterpret_cast<uintptr_t>(mapping) + page + kHugePage - 1) &
                                          ~(kHugePage - 1));
    char* start = block - page;
    char* end = block + body;
    if (start > mapping) munmap(mapping, size_t(start - mapping));
    if (mapping + total > end) munmap(end, size_t(mapping + total - end));
    madvise(start, size_t(end - start), MADV_HUGEPAGE);
    Head* head = reinterpret_cast<Head*>(block) - 1;
    *head = Head{kLarge, size, start, size_t(end - start)};
    return block;
}

void* Small(size_t size) {
    auto* head = static_cast<Head*>(std::malloc(sizeof(Head) + size));
    if (!head) return nullptr;
    *head = Head{kSmall, size, nullptr, 0};
    return head + 1;
}

void* Allocate(size_t size) {
    return size >= PixelMemory::kLargeBlock ? Large(size) : Small(size);
}

void Free(void* p) {
    if (!p) return;
    Head* head = HeadOf(p);
    if (head->kind == kLarge)
        munmap(head->mapping, head->mapped);
    else
        std::free(head);
}

void* Calloc(size_t count, size_t size) {
    if (size && count > SIZE_MAX / size) return nullptr;
    const size_t n = count * size;
    void* p = Allocate(n);
    // Fresh mappings are already zero.
    if (p && n < PixelMemory::kLargeBlock) std::memset(p, 0, n);
    return p;
}

void* Realloc(void* p, size_t size) {
    if (!p) return Allocate(size);
    Head* head = HeadOf(p);
    if (head->kind == kSmall && size < PixelMemory::kLargeBlock) {
        auto* moved = static_cast<Head*>(std::realloc(head, sizeof(Head) + size));
        if (!moved) return nullptr;
        moved->size = size;
        return moved + 1;
    }
    void* fresh = Allocate(size);
    if (!fresh) return nullptr;
    std::memcpy(fresh, p, std::min(size, head->size));
    Free(p);
    return fresh;
}

}  // namespace

bool PixelMemory::Install() {
    static bool installed = false;
    // Blocks SDL made before would reach Free without a header.
    if (!installed && SDL_GetNumAllocations() == 0)
        installed = SDL_SetMemoryFunctions(Allocate, Calloc, Realloc, Free) == 0;
    return installed;
}

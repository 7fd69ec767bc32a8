// SDL's allocations through PixelMemory (installed by the test runner, as the game does): large
// blocks on their own huge-page-aligned mappings, small ones from malloc, contents kept across
// reallocations that cross between the two.
#include "platform/render/PixelMemory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include <SDL2/SDL.h>

namespace {

bool Filled(const void* p, size_t n, unsigned char v) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i)
        if (b[i] != v) return false;
    return true;
}

TEST(PixelMemory, LargeAndSmallBlocksKeepTheirContents) {
    ASSERT_TRUE(PixelMemory::Install());
    const size_t large = PixelMemory::kLargeBlock + 12345;

    auto* big = static_cast<unsigned char*>(SDL_malloc(large));
    ASSERT_TRUE(big);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(big) % (size_t(2) << 20), 0u);  // on a huge-page boundary
    std::memset(big, 0xab, large);
    big = static_cast<unsigned char*>(SDL_realloc(big, large * 2));  // large to larger
    ASSERT_TRUE(big);
    EXPECT_TRUE(Filled(big, large, 0xab));
    big = static_cast<unsigned char*>(SDL_realloc(big, 100));  // large to small
    ASSERT_TRUE(big);
    EXPECT_TRUE(Filled(big, 100, 0xab));
    big = static_cast<unsigned char*>(SDL_realloc(big, large));  // small to large
    ASSERT_TRUE(big);
    EXPECT_TRUE(Filled(big, 100, 0xab));
    SDL_free(big);

    for (size_t n : {size_t(24), large}) {
        SCOPED_TRACE(n);
        void* zero = SDL_calloc(n / 8, 8);
        ASSERT_TRUE(zero);
        EXPECT_TRUE(Filled(zero, n / 8 * 8, 0));
        SDL_free(zero);
    }
    EXPECT_EQ(SDL_calloc(SIZE_MAX / 2, 4), nullptr);
    SDL_free(nullptr);

    // A full-screen surface: its pixels and its clearing go through the large path.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_TRUE(s);
    EXPECT_TRUE(Filled(s->pixels, size_t(s->pitch) * 1920, 0));
    SDL_FreeSurface(s);
}

}  // namespace

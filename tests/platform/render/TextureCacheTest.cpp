// What a software target keeps of resampled pictures.
#include "platform/render/TextureCache.h"

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "platform/render/Sprite.h"

namespace {

// A picture scaled by a tween asks for a new size every frame; only a few screens' worth of those
// copies stay, never the ones the last frame drew.
TEST(TextureCache, AScalingPictureKeepsOnlyAFewScreensOfResampledCopies) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    ASSERT_TRUE(renderer);
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(picture, nullptr, 0xFF336699);
    const Raster raster{picture, NextRasterSerial(), true};
    {
        TextureCache cache(renderer);
        const SpanPicture* last = nullptr;
        for (int frame = 0; frame < 40; ++frame) {
            // From 100% of the target to 60%, a few pixels smaller each frame.
            last = cache.Exact(raster, 540 - 5 * frame, 960 - 9 * frame);
            ASSERT_TRUE(last);
            cache.EndFrame();
            // 3 screens of 540 x 960 hold at most 7 of these copies (the smallest is 36% of a screen),
            // besides the one just drawn; without a bound all 40 would stay.
            EXPECT_LE(cache.Size(), 8u) << "frame " << frame;
        }
        EXPECT_EQ(cache.Exact(raster, 540 - 5 * 39, 960 - 9 * 39), last) << "the last frame's copy stays";
    }
    SDL_FreeSurface(picture);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
}

}  // namespace

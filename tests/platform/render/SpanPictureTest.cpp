// Pictures drawn straight into a software target come out exactly as the renderer's own blitter
// draws them: every alpha over several backgrounds, placed partly outside the target, under clips,
// tinted and faded.
#include <gtest/gtest.h>

#include <cstdint>

#include <SDL2/SDL.h>

#include "platform/render/SpanPicture.h"

namespace {

uint32_t& At(SDL_Surface* s, int x, int y) {
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + size_t(y) * size_t(s->pitch))[x];
}

SDL_Surface* Surface(int w, int h) {
    return SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
}

// A picture with every alpha along x (so clear, opaque and blended runs) and colours along y.
SDL_Surface* Gradient() {
    SDL_Surface* s = Surface(256, 48);
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
            At(s, x, y) = (uint32_t(x) << 24) | (uint32_t(y * 5) << 16) | (uint32_t(255 - y * 3) << 8) |
                          uint32_t((x * 7 + y) & 0xff);
    return s;
}

// A target with a few backgrounds, including see-through ones.
SDL_Surface* Backdrop() {
    SDL_Surface* s = Surface(300, 80);
    const uint32_t colours[4] = {0xff102030u, 0xffffffffu, 0x80000000u, 0x00a0b0c0u};
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) At(s, x, y) = colours[(y / 8 + x / 64) % 4];
    return s;
}

TEST(SpanPictureTest, DrawsWhatTheRenderersBlitterDraws) {
    constexpr SDL_Color kWhite{255, 255, 255, 255};
    const struct {
        int x, y;
        SDL_Rect clip;
        SDL_Color tint;
    } cases[] = {
        {10, 10, {0, 0, 300, 80}, kWhite},                // wholly inside
        {-40, -12, {0, 0, 300, 80}, kWhite},              // over the top-left edge
        {100, 50, {0, 0, 300, 80}, kWhite},               // over the right and bottom edges
        {20, 5, {60, 20, 120, 30}, kWhite},               // under a clip
        {20, 5, {400, 0, 10, 10}, kWhite},                // a clip outside the target
        {10, 10, {0, 0, 300, 80}, {90, 61, 43, 255}},     // tinted (a text's colour)
        {10, 10, {0, 0, 300, 80}, {255, 255, 255, 128}},  // faded
        {-5, 30, {0, 0, 300, 80}, {10, 200, 30, 1}},      // both, almost gone
    };
    for (const auto& c : cases) {
        SDL_Surface* expected = Backdrop();
        SDL_Surface* actual = Backdrop();
        SDL_Surface* source = Gradient();
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(expected);
        ASSERT_NE(renderer, nullptr);
        SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, source);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(texture, c.tint.r, c.tint.g, c.tint.b);
        SDL_SetTextureAlphaMod(texture, c.tint.a);
        SDL_RenderSetClipRect(renderer, &c.clip);
        const SDL_Rect dst{c.x, c.y, source->w, source->h};
        SDL_RenderCopy(renderer, texture, nullptr, &dst);
        SDL_RenderPresent(renderer);

        SpanPicture picture(source);
        picture.Blit(actual, c.x, c.y, c.clip, c.tint);

        long differing = 0;
        for (int y = 0; y < actual->h; ++y)
            for (int x = 0; x < actual->w; ++x) differing += At(actual, x, y) != At(expected, x, y);
        EXPECT_EQ(differing, 0) << "at " << c.x << "," << c.y;

        SDL_DestroyTexture(texture);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(expected);
        SDL_FreeSurface(actual);
    }
}

}  // namespace

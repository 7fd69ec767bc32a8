// Turned pictures drawn by the software quad fill: the picture lands the right way round whichever
// corner the quad is listed from, and a row that reaches the picture's edge is sampled like the rest.
#include <gtest/gtest.h>

#include <cstdint>

#include <SDL2/SDL.h>
#include <glm/glm.hpp>

#include "platform/render/QuadBlit.h"

namespace {

uint32_t& QuadPixel(SDL_Surface* s, int x, int y) {
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + size_t(y) * size_t(s->pitch))[x];
}

SDL_Surface* QuadSurface(int w, int h) {
    return SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
}

// Opaque, every pixel its own colour; wider than tall, so a mix-up of the two axes shows.
SDL_Surface* QuadPicture() {
    SDL_Surface* s = QuadSurface(6, 3);
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
            QuadPixel(s, x, y) = 0xff000000u | uint32_t(x * 40) << 16 | uint32_t(y * 90) << 8;
    return s;
}

TEST(QuadBlitTest, APictureLandsTheSameWhicheverCornerTheQuadStartsAt) {
    SDL_Surface* picture = QuadPicture();
    // The picture's corners on the target (twice its size) with their texture coordinates, clockwise on
    // screen from the top-left.
    const glm::vec2 pixel[4] = {{2, 1}, {14, 1}, {14, 7}, {2, 7}};
    const glm::vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    struct Case {
        const char* name;
        int order[4];
    };
    const Case cases[] = {
        {"top-left, clockwise", {0, 1, 2, 3}},
        {"bottom-left, clockwise (the rigs' order)", {3, 0, 1, 2}},
        {"top-right, clockwise", {1, 2, 3, 0}},
        {"top-left, anticlockwise", {0, 3, 2, 1}},
        {"bottom-right, anticlockwise", {2, 1, 0, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SDL_Surface* target = QuadSurface(16, 9);
        SDL_FillRect(target, nullptr, 0xff101010u);
        glm::vec2 p[4], t[4];
        for (int i = 0; i < 4; ++i) {
            p[i] = pixel[c.order[i]];
            t[i] = uv[c.order[i]];
        }
        ASSERT_TRUE(
            QuadBlit::Draw(target, picture, p, t, SDL_Rect{0, 0, 16, 9}, SDL_Color{255, 255, 255, 255}));
        int wrong = 0;
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < 16; ++x) {
                const bool inside = x >= 2 && x < 14 && y >= 1 && y < 7;
                const uint32_t want = inside ? QuadPixel(picture, (x - 2) / 2, (y - 1) / 2) : 0xff101010u;
                wrong += QuadPixel(target, x, y) != want;
            }
        EXPECT_EQ(wrong, 0);
        SDL_FreeSurface(target);
    }
    SDL_FreeSurface(picture);
}

}  // namespace

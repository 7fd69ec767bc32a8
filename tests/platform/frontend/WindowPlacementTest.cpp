// The window's place as numbers: the same place through a save and a restore whatever borders the
// desktop draws, and a remembered place moved back onto a display.
#include "platform/frontend/WindowPlacement.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Borders = WindowPlacement::Borders;

// A window manager puts the frame's corner where the client area was asked to go, less the borders
// SDL knew of (it takes them off itself); the client area is then inside the frame.
glm::ivec2 ClientAfterMove(glm::ivec2 request, const Borders& known, const Borders& actual) {
    const glm::ivec2 frame{request.x - known.left, request.y - known.top};
    return {frame.x + actual.left, frame.y + actual.top};
}

TEST(WindowPlacement, APlaceComesBackTheSameOverLaunchesWhateverTheBorders) {
    const Borders none{}, thin{20, 1, 5, 1}, thick{30, 4, 4, 4};
    for (const Borders& b : {none, thin, thick}) {
        SCOPED_TRACE(b.top);
        glm::ivec2 stored{370, 32};
        for (int launch = 0; launch < 3; ++launch) {
            // Restored before the window is shown: SDL knows no borders yet.
            const glm::ivec2 client = ClientAfterMove(WindowPlacement::RequestFor(stored, none), none, b);
            stored = WindowPlacement::FrameOf(client, b);  // saved at exit, the borders known
            EXPECT_EQ(stored, glm::ivec2(370, 32)) << "launch " << launch + 1;
        }
        // Restored once shown, the borders known: the same place.
        const glm::ivec2 client = ClientAfterMove(WindowPlacement::RequestFor(stored, b), b, b);
        EXPECT_EQ(WindowPlacement::FrameOf(client, b), stored);
    }
}

TEST(WindowPlacement, ARememberedPlaceNoDisplayShowsIsMovedBackOnScreen) {
    const SDL_Rect left{0, 0, 1280, 1024}, right{1280, 0, 1920, 1080};
    struct Case {
        const char* what;
        SDL_Rect want;
        std::vector<SDL_Rect> areas;
        SDL_Rect expected;
    } cases[] = {
        {"inside stays", {100, 50, 540, 960}, {left}, {100, 50, 540, 960}},
        {"half off the bottom", {100, 600, 540, 960}, {left}, {100, 64, 540, 960}},
        {"off to the left", {-2000, 40, 540, 960}, {left}, {0, 40, 540, 960}},
        {"taller than the display", {100, 0, 1080, 1920}, {left}, {100, 0, 1080, 1024}},
        {"on a display since gone", {3500, 200, 540, 960}, {left}, {740, 64, 540, 960}},
        {"mostly on the second display", {1200, 50, 540, 960}, {left, right}, {1280, 50, 540, 960}},
        {"nearest of two when on neither", {1500, 3000, 540, 960}, {left, right}, {1500, 120, 540, 960}},
        {"no displays known", {-50, -50, 540, 960}, {}, {-50, -50, 540, 960}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const SDL_Rect r = WindowPlacement::OnScreen(c.want, c.areas);
        EXPECT_EQ(r.x, c.expected.x);
        EXPECT_EQ(r.y, c.expected.y);
        EXPECT_EQ(r.w, c.expected.w);
        EXPECT_EQ(r.h, c.expected.h);
    }
}

}  // namespace

// Window points to design pixels: letter-boxed at any window size, in full screen and at any density.
#include "platform/frontend/PointerMapping.h"

#include <gtest/gtest.h>

namespace {

// A round trip: each design point is placed in the window by hand, as corner plus point times
// scale, and ToDesign must undo that.
TEST(PointerMapping, LandsOnTheSameDesignPixelAtEveryWindowSize) {
    struct Case {
        const char* name;
        glm::ivec2 window, drawable;
        glm::vec2 topLeft;  // where the frame's corner lies in the window
        float scale;        // window points per design pixel
    };
    // The scale is the smaller of width / 1080 and height / 1920, and the space left over is split
    // evenly. For 1200 x 800 that is 800 / 1920 = 0.4167, so the frame is 450 wide and starts at
    // (1200 - 450) / 2 = 375.
    const Case cases[] = {
        {"default 540 x 960", {540, 960}, {540, 960}, {0, 0}, 0.5f},
        {"wide 1200 x 800 (pillar-boxed)", {1200, 800}, {1200, 800}, {375, 0}, 800.0f / 1920.0f},
        {"tall 400 x 1000 (letter-boxed)",
         {400, 1000},
         {400, 1000},
         {0, (1000 - 1920 * 400.0f / 1080) / 2},
         400.0f / 1080.0f},
        {"full screen 1920 x 1080",
         {1920, 1080},
         {1920, 1080},
         {(1920 - 1080 * 1080.0f / 1920) / 2, 0},
         1080.0f / 1920.0f},
        {"high-DPI 540 x 960 drawn at 1080 x 1920", {540, 960}, {1080, 1920}, {0, 0}, 0.5f},
        {"high-DPI full screen 1440 x 900 at 2880 x 1800",
         {1440, 900},
         {2880, 1800},
         {(1440 - 1080 * 900.0f / 1920) / 2, 0},
         900.0f / 1920.0f},
    };
    // The corners and the centre could hide a mirrored or swapped axis; the lopsided point 100,
    // 1700 would show it.
    const glm::vec2 designPoints[] = {{0, 0}, {540, 960}, {1080, 1920}, {100, 1700}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Screen::Viewport v = PointerMapping::Viewport(c.window, c.drawable);
        EXPECT_NEAR(v.x, c.topLeft.x, 0.01f);
        EXPECT_NEAR(v.y, c.topLeft.y, 0.01f);
        // The viewport is in window points, not drawable pixels: the high-DPI 540 x 960 window
        // expects a width of 540 although 1080 pixels are drawn.
        EXPECT_NEAR(v.width, 1080 * c.scale, 0.01f);
        EXPECT_NEAR(v.height, 1920 * c.scale, 0.01f);
        for (const glm::vec2 d : designPoints) {
            const glm::vec2 windowPoint = c.topLeft + d * c.scale;
            const glm::vec2 got = PointerMapping::ToDesign(windowPoint, c.window, c.drawable);
            EXPECT_NEAR(got.x, d.x, 0.05f) << d.x << "," << d.y;
            EXPECT_NEAR(got.y, d.y, 0.05f) << d.x << "," << d.y;
        }
    }
}

TEST(PointerMapping, ABarOutsideTheFrameMapsOutsideIt) {
    // The frame starts at x 375 here, so the point lies in the left bar and maps to (10 - 375) /
    // 0.4167 = -876. It must stay negative: clamped to 0, a press on the bar would land on the
    // frame's edge.
    const glm::vec2 left = PointerMapping::ToDesign({10, 400}, {1200, 800}, {1200, 800});
    EXPECT_LT(left.x, 0.0f);
    // A window not yet sized maps nothing away.
    EXPECT_EQ(PointerMapping::ToDesign({7, 9}, {0, 0}, {0, 0}), glm::vec2(7, 9));
}

}  // namespace

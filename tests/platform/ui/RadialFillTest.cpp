/*
 * Checks RadialFillRim, which returns the points along a rectangle's edge that a radial fill
 * sweeps over. One test compares the points with lists worked out by hand, including amounts and
 * origins out of range; the other joins them to the centre as a fan of triangles and checks its
 * signed area, so both size and direction count.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/RadialFill.h"

namespace {

// A 4 x 2 rectangle, so that a swapped width and height shows: centre (2, 1), edge middles
// bottom (2, 0), right (4, 1), top (2, 2), left (0, 1).
TEST(RadialFillTest, RimRunsFromTheOriginRoundTheSweep) {
    const UIRect r{0, 0, 4, 2};
    // With y up, counting upwards goes anticlockwise round the rectangle.
    enum { Bottom = 0, Right = 1, Top = 2, Left = 3 };
    struct Case {
        const char* what;
        int origin;
        bool clockwise;
        float amount;
        std::vector<glm::vec2> rim;
    };
    // A rim has its start, each corner passed and its end. A quarter from the top clockwise goes
    // from (2, 2) through the corner (4, 2) to (4, 1); a whole turn passes four corners and
    // repeats its start, six points in all.
    const Case cases[] = {
        {"half from the bottom, clockwise", Bottom, true, 0.5f, {{2, 0}, {0, 0}, {0, 2}, {2, 2}}},
        {"half from the bottom, anticlockwise", Bottom, false, 0.5f, {{2, 0}, {4, 0}, {4, 2}, {2, 2}}},
        {"half from the right, clockwise", Right, true, 0.5f, {{4, 1}, {4, 0}, {0, 0}, {0, 1}}},
        {"half from the right, anticlockwise", Right, false, 0.5f, {{4, 1}, {4, 2}, {0, 2}, {0, 1}}},
        {"half from the top, clockwise", Top, true, 0.5f, {{2, 2}, {4, 2}, {4, 0}, {2, 0}}},
        {"half from the top, anticlockwise", Top, false, 0.5f, {{2, 2}, {0, 2}, {0, 0}, {2, 0}}},
        {"half from the left, clockwise", Left, true, 0.5f, {{0, 1}, {0, 2}, {4, 2}, {4, 1}}},
        {"half from the left, anticlockwise", Left, false, 0.5f, {{0, 1}, {0, 0}, {4, 0}, {4, 1}}},
        {"quarter from the top, clockwise", Top, true, 0.25f, {{2, 2}, {4, 2}, {4, 1}}},
        {"whole from the bottom, clockwise",
         Bottom,
         true,
         1.0f,
         {{2, 0}, {0, 0}, {0, 2}, {4, 2}, {4, 0}, {2, 0}}},
        {"whole from the left, anticlockwise",
         Left,
         false,
         1.0f,
         {{0, 1}, {0, 0}, {4, 0}, {4, 2}, {0, 2}, {0, 1}}},
        {"more than whole is whole", Top, true, 1.5f, {{2, 2}, {4, 2}, {4, 0}, {0, 0}, {0, 2}, {2, 2}}},
        {"an origin past left is left", 7, true, 0.5f, {{0, 1}, {0, 2}, {4, 2}, {4, 1}}},
        {"none", Bottom, true, 0.0f, {}},
        {"below none", Right, false, -0.25f, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<glm::vec2> rim = RadialFillRim(r, c.origin, c.clockwise, c.amount);
        // Must stop the test on a mismatch, since the loop below indexes both lists with the same
        // i.
        ASSERT_EQ(rim.size(), c.rim.size());
        for (size_t i = 0; i < rim.size(); ++i) {
            EXPECT_NEAR(rim[i].x, c.rim[i].x, 1e-4f) << "point " << i;
            EXPECT_NEAR(rim[i].y, c.rim[i].y, 1e-4f) << "point " << i;
        }
    }
}

// The fan's area is the filled share of the rectangle for the amounts symmetric about the centre,
// and its winding follows the direction.
TEST(RadialFillTest, FanCoversItsShare) {
    const UIRect r{-3, 5, 6, 3};
    const glm::vec2 c = r.Centre();
    for (int origin = 0; origin < 4; ++origin) {
        for (bool clockwise : {true, false}) {
            for (float amount : {0.25f, 0.5f, 1.0f}) {
                SCOPED_TRACE(testing::Message()
                             << "origin " << origin << " clockwise " << clockwise << " amount " << amount);
                const std::vector<glm::vec2> rim = RadialFillRim(r, origin, clockwise, amount);
                float area = 0;
                // Written as i + 1 < size because size() - 1 would wrap round on an empty rim.
                for (size_t i = 0; i + 1 < rim.size(); ++i) {
                    const glm::vec2 a = rim[i] - c, b = rim[i + 1] - c;
                    // Signed triangle area, negative when clockwise. For a quarter from the top
                    // clockwise, the points about the centre are (0, 1.5), (3, 1.5) and (3, 0),
                    // giving -2.25 twice: -4.5, a quarter of 6 x 3.
                    area += 0.5f * (a.x * b.y - a.y * b.x);
                }
                EXPECT_NEAR(area, (clockwise ? -1.0f : 1.0f) * amount * r.width * r.height, 1e-3f);
            }
        }
    }
}

}  // namespace

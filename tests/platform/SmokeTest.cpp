/*
 * Advancing a fresh engine by one second must report sixty frames.
 */
#include <gtest/gtest.h>
#include "platform/scene/Engine.h"
TEST(Smoke, Frames) {
    Engine e;
    EXPECT_EQ(e.Advance(1.0), 60);
}

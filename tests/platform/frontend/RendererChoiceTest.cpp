// Which renderer a window is given, from the environment and what the display can do.
#include "platform/frontend/RendererChoice.h"

#include <gtest/gtest.h>

namespace {

using Kind = RendererChoice::Kind;
using Direct = RendererChoice::DirectRendering;

TEST(RendererChoice, SoftwareWhereGlWouldRunOnTheCpuAndAcceleratedElsewhere) {
    struct Case {
        const char* requested;
        const char* glSoftware;
        Direct direct;
        Kind expected;
    } cases[] = {
        {"", "", Direct::Absent, Kind::Software},      // a virtual framebuffer, a VNC server
        {"", "", Direct::Present, Kind::Accelerated},  // a GPU driver
        {"", "", Direct::Unknown, Kind::Accelerated},  // not X: GL is tried, and checked once made
        {"", "1", Direct::Present, Kind::Software},    // the user's GL runs on the CPU
        {"", "0", Direct::Absent, Kind::Software},     // "0" asks nothing; the display decides
        {"", "0", Direct::Present, Kind::Accelerated},
        {"software", "", Direct::Present, Kind::Software},  // the setting wins either way
        {"accelerated", "1", Direct::Absent, Kind::Accelerated},
        {"fast", "", Direct::Absent, Kind::Software},  // an unknown setting has no say
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.requested) + "/" + c.glSoftware + "/" + std::to_string(int(c.direct)));
        const RendererChoice::Choice choice = RendererChoice::Decide({c.requested, c.glSoftware, c.direct});
        EXPECT_EQ(choice.kind, c.expected);
        if (c.expected == Kind::Software) {
            EXPECT_FALSE(choice.reason.empty());
        }
    }
}

}  // namespace

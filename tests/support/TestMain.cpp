// The test runner: the log is captured, not echoed (SLOTFIT_TEST_ECHO=1 shows it while debugging).
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/log/Log.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    const char* echo = std::getenv("SLOTFIT_TEST_ECHO");
    Log::SetEcho(echo && *echo == '1');
    return RUN_ALL_TESTS();
}

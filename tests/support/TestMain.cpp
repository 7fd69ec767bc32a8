// The test runner: the log is captured, not echoed (SLOTFIT_TEST_ECHO=1 shows it while debugging).
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/log/Log.h"
#include "platform/storage/DataFolder.h"
#include "tests/support/TempFolder.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    const char* echo = std::getenv("SLOTFIT_TEST_ECHO");
    Log::SetEcho(echo && *echo == '1');
    // Whatever writes to the data folder without naming one (the simulated services' logs) lands
    // in a folder of this run's own.
    TempFolder data;
    DataFolder::SetOverride(data.Path());
    return RUN_ALL_TESTS();
}

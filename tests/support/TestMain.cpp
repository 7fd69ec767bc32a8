// The test runner: the log is captured, not echoed (SLOTFIT_TEST_ECHO=1 shows it while debugging).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/log/Log.h"
#include "platform/render/PixelMemory.h"
#include "platform/storage/DataFolder.h"
#include "tests/support/TempFolder.h"

int main(int argc, char** argv) {
    PixelMemory::Install();  // as the game does
    ::testing::InitGoogleTest(&argc, argv);
    const char* echo = std::getenv("SLOTFIT_TEST_ECHO");
    Log::SetEcho(echo && *echo == '1');
    // Whatever writes to the data folder without naming one (the simulated services' logs) lands
    // in a folder of this run's own.
    TempFolder data;
    DataFolder::SetOverride(data.Path());
    // Pictures rasterised by this run (and the games it starts) are cached in a folder of its own, so
    // no test finds pixels left by another.
    TempFolder pictures;
    setenv("SLOTFIT_CACHE_DIR", pictures.Path().c_str(), 1);
    // The games it starts follow the system's language: English here, whatever the machine's locale.
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) unsetenv(name);
    return RUN_ALL_TESTS();
}

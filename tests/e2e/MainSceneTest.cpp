// Without its main scene the game says so and exits non-zero instead of showing something else.
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/e2e/DriverProcess.h"
#include "tests/support/TempFolder.h"

TEST(MainSceneTest, AMissingMainSceneEndsTheGameWithAnError) {
    TempFolder assets, data;
    setenv("SLOTFIT_ASSETS", assets.Path().c_str(), 1);
    DriverProcess game({"--data-dir", data.Path().string()});
    unsetenv("SLOTFIT_ASSETS");
    ASSERT_TRUE(game.Started());
    EXPECT_EQ(game.Wait(), 1);
}

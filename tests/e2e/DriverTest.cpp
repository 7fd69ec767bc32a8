#include <gtest/gtest.h>

#include "../platform/TempFolder.h"
#include "DriverProcess.h"

namespace {

using Json = nlohmann::json;

TEST(DriverTest, ClicksByRefReadsFieldsAndSurvivesBadLines) {
    TempFolder data;
    DriverProcess game({"--test-scene", "--data-dir", data.Path().string(), "--seed", "7"});
    ASSERT_TRUE(game.Started());

    Json bad = game.SendLine("{ this is not json");
    ASSERT_TRUE(bad.is_object());
    EXPECT_FALSE(bad["ok"].get<bool>());
    EXPECT_FALSE(game.Send({{"cmd", "fly"}})["ok"].get<bool>());
    EXPECT_FALSE(game.Send({{"cmd", "advance"}})["ok"].get<bool>());

    Json adv = game.Send({{"cmd", "advance"}, {"seconds", 0.5}});
    EXPECT_TRUE(adv["ok"].get<bool>());
    EXPECT_EQ(adv["frames"].get<int>(), 30);

    Json label = game.Send({{"cmd", "get"}, {"ref", "Canvas/Button/Label"}, {"field", "text"}});
    EXPECT_TRUE(label["ok"].get<bool>());
    EXPECT_EQ(label["value"], "Tap me");

    Json found = game.Send({{"cmd", "find"}, {"ref", "Canvas/Button"}});
    ASSERT_TRUE(found["ok"].get<bool>());
    EXPECT_EQ(found["path"], "Canvas/Button");
    EXPECT_TRUE(found["activeInScene"].get<bool>());
    EXPECT_TRUE(found["screen"].is_array());

    const long since = 0;
    EXPECT_TRUE(game.Send({{"cmd", "click"}, {"ref", "Canvas/Button"}})["ok"].get<bool>());
    Json logs = game.Send({{"cmd", "logs"}, {"since", since}});
    int clicks = 0;
    for (const Json& l : logs["lines"])
        if (l["text"] == "Test button clicked") ++clicks;
    EXPECT_EQ(clicks, 1);

    EXPECT_FALSE(game.Send({{"cmd", "click"}, {"ref", "Canvas/Nothing"}})["ok"].get<bool>());
    EXPECT_FALSE(game.Send({{"cmd", "settings"}, {"key", "CoinKey"}})["value"].is_number());

    Json clock = game.Send({{"cmd", "clock"}, {"set", "2026-12-30T08:00:00"}});
    EXPECT_EQ(clock["now"].get<std::string>().substr(0, 19), "2026-12-30T08:00:00");

    EXPECT_TRUE(game.Send({{"cmd", "quit"}})["ok"].get<bool>());
    EXPECT_EQ(game.Wait(), 0);
}

}  // namespace

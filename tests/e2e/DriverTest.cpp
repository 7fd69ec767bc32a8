/*
 * Talks to a running game through its JSON line commands and checks both the answers and what the
 * commands do to the game. Each test starts its own child process on a fresh data folder, and
 * since DriverProcess reads one answer per line sent, the steps run strictly in order. Clicks are
 * recognised by a line the test button logs, so a check first notes where the log stands and then
 * looks only past that point. Bad commands are mixed in with good ones: they must be answered with
 * ok false and leave the session usable.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "DriverProcess.h"
#include "tests/support/TempFolder.h"

namespace {

using Json = nlohmann::json;

TEST(DriverTest, ClicksByRefReadsFieldsAndSurvivesBadLines) {
    TempFolder data;
    DriverProcess game({"--test-scene", "--data-dir", data.Path().string(), "--seed", "7"});
    ASSERT_TRUE(game.Started());

    Json bad = game.SendLine("{ this is not json");
    // SendLine gives a null when the child says nothing, so an object here shows that the bad line
    // was answered and the game is still there.
    ASSERT_TRUE(bad.is_object());
    EXPECT_FALSE(bad["ok"].get<bool>());
    EXPECT_FALSE(game.Send({{"cmd", "fly"}})["ok"].get<bool>());
    EXPECT_FALSE(game.Send({{"cmd", "advance"}})["ok"].get<bool>());

    Json adv = game.Send({{"cmd", "advance"}, {"seconds", 0.5}});
    EXPECT_TRUE(adv["ok"].get<bool>());
    // Frames have a fixed step of 1/60 s: 0.5 s makes 30 of them, however fast the machine is.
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
    // Nothing has stored coins in this new folder, so the value is no number.
    EXPECT_FALSE(game.Send({{"cmd", "settings"}, {"key", "CoinKey"}})["value"].is_number());

    Json clock = game.Send({{"cmd", "clock"}, {"set", "2026-12-30T08:00:00"}});
    // The first 19 characters are the date and time down to the second; anything after them is not
    // compared.
    EXPECT_EQ(clock["now"].get<std::string>().substr(0, 19), "2026-12-30T08:00:00");

    EXPECT_TRUE(game.Send({{"cmd", "quit"}})["ok"].get<bool>());
    // The quit command is answered before the child ends, so its exit code is collected separately
    // here.
    EXPECT_EQ(game.Wait(), 0);
}

}  // namespace

namespace {

// Json is declared in the block above; unnamed namespaces in one source file are one and the same.
bool Clicked(DriverProcess& game, long since) {
    const Json logs = game.Send({{"cmd", "logs"}, {"since", since}});
    for (const Json& l : logs["lines"])
        if (l["text"] == "Test button clicked") return true;
    return false;
}

// The number the next log line will get: with a last line numbered 41 this gives 42, and with an
// empty log 0. Passing it to Clicked leaves out everything logged so far.
long NextLine(DriverProcess& game) {
    const Json lines = game.Send({{"cmd", "logs"}})["lines"];
    return lines.empty() ? 0 : lines.back()["n"].get<long>() + 1;
}

TEST(DriverTest, PointerPhasesAndTapsReachTheButtonAsAPlayersFingerWould) {
    TempFolder data;
    DriverProcess game({"--test-scene", "--data-dir", data.Path().string()});
    ASSERT_TRUE(game.Started());
    game.Send({{"cmd", "advance"}, {"seconds", 0.1}});
    const Json at = game.Send({{"cmd", "find"}, {"ref", "Canvas/Button"}})["screen"];
    ASSERT_TRUE(at.is_array()) << at.dump();
    const float x = at[0].get<float>(), y = at[1].get<float>();

    long since = NextLine(game);
    EXPECT_TRUE(game.Send({{"cmd", "pointer"}, {"phase", "down"}, {"x", x}, {"y", y}})["ok"].get<bool>());
    // A pointer phase is followed by a few frames, so that a click it caused would be in the log
    // when it is looked for.
    game.Send({{"cmd", "advance"}, {"seconds", 0.05}});
    EXPECT_FALSE(Clicked(game, since)) << "a press alone clicks nothing";
    EXPECT_TRUE(game.Send({{"cmd", "pointer"}, {"phase", "up"}, {"x", x}, {"y", y}})["ok"].get<bool>());
    game.Send({{"cmd", "advance"}, {"seconds", 0.05}});
    EXPECT_TRUE(Clicked(game, since)) << "down then up on the button clicks it";

    since = NextLine(game);
    EXPECT_TRUE(game.Send({{"cmd", "tap"}, {"x", x}, {"y", y}})["ok"].get<bool>());
    // Unlike the separate phases, a tap needs no advance after it: press, release and click are
    // done when it answers.
    EXPECT_TRUE(Clicked(game, since));
    // Taken afresh, or the click from the tap before would be found again and the check below
    // would fail.
    since = NextLine(game);
    EXPECT_TRUE(game.Send({{"cmd", "tap"}, {"x", 5}, {"y", 5}})["ok"].get<bool>());
    EXPECT_FALSE(Clicked(game, since)) << "a tap beside the button";

    EXPECT_FALSE(game.Send({{"cmd", "pointer"}, {"phase", "hover"}, {"x", x}, {"y", y}})["ok"].get<bool>());
    EXPECT_FALSE(game.Send({{"cmd", "pointer"}, {"phase", "down"}})["ok"].get<bool>()) << "no position";
}

TEST(DriverTest, NetworkCommandDecidesWhatTheGameSeesOfTheNetwork) {
    TempFolder data;
    DriverProcess game({"--data-dir", data.Path().string()});
    ASSERT_TRUE(game.Started());
    auto noInternetShown = [&] {
        const Json state = game.Send({{"cmd", "state"}});
        for (const Json& s : state["open"])
            if (s == "NoInternetPopup") return true;
        return false;
    };
    EXPECT_TRUE(game.Send({{"cmd", "network"}, {"reachable", false}})["ok"].get<bool>());
    game.Send({{"cmd", "advance"}, {"seconds", 12}});
    EXPECT_TRUE(noInternetShown());
    EXPECT_TRUE(game.Send({{"cmd", "network"}, {"reachable", true}})["ok"].get<bool>());
    // No button is pressed in between: the popup has to go away by itself within six seconds of
    // the network coming back.
    game.Send({{"cmd", "advance"}, {"seconds", 6}});
    EXPECT_FALSE(noInternetShown());
    EXPECT_FALSE(game.Send({{"cmd", "network"}})["ok"].get<bool>()) << "reachable is required";
}

}  // namespace

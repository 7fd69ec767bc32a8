// The driver on bad lines and out-of-bounds durations, and click/press checking what a tap reaches.
#include "app/Driver.h"

#include <gtest/gtest.h>

#include <sstream>

#include "app/GameApp.h"
#include "platform/audio/AudioDevice.h"
#include "platform/content/Template.h"
#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/time/Clock.h"
#include "platform/time/Time.h"
#include "platform/ui/UIPointerDispatcher.h"
#include "tests/support/TempFolder.h"

namespace {

using Json = nlohmann::json;

// A canvas with a button "Play" (its click plays an audio source, bound in content), a "Hidden"
// button, and a "Cover" image over the "Under" button.
constexpr const char* kScene = R"({ "roots": [
  { "name": "Canvas", "components": [ { "type": "RectTransform" }, { "type": "Canvas" },
                                      { "type": "CanvasScaler", "fields": { "matchWidthOrHeight": 0.5 } } ],
    "children": [
      { "name": "Play", "components": [
          { "type": "RectTransform", "fields": { "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5],
                                                 "sizeDelta": [300, 120], "anchoredPosition": [0, 400] } },
          { "type": "Image" },
          { "type": "Button", "fields": { "onClick": [ { "target": "@Sound#AudioSource", "method": "Play" } ] } } ] },
      { "name": "Hidden", "active": false, "components": [
          { "type": "RectTransform", "fields": { "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5],
                                                 "sizeDelta": [300, 120], "anchoredPosition": [0, 0] } },
          { "type": "Image" },
          { "type": "Button", "fields": { "onClick": [ { "target": "@Sound#AudioSource", "method": "Stop" } ] } } ] },
      { "name": "Under", "components": [
          { "type": "RectTransform", "fields": { "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5],
                                                 "sizeDelta": [300, 120], "anchoredPosition": [0, -400] } },
          { "type": "Image" },
          { "type": "Button", "fields": { "onClick": [ { "target": "@Sound#AudioSource", "method": "Stop" } ] } } ] },
      { "name": "Cover", "components": [
          { "type": "RectTransform", "fields": { "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5],
                                                 "sizeDelta": [800, 400], "anchoredPosition": [0, -400] } },
          { "type": "Image" } ] } ] },
  { "name": "Sound", "components": [ { "type": "AudioSource" } ] } ] })";

// Builds the scene anew for each test and puts a driver on the same engine. Most tests call
// HandleLine through Send and look at the JSON directly; the bad-lines test goes through Run to
// cover reading and answering as text.
class DriverCommandTest : public ::testing::Test {
  protected:
    void SetUp() override {
        AudioDevice::PreferSilent(true);
        UIPointerDispatcher::Install(engine);
        auto scene = Template::Parse("Test/DriverScene", kScene);
        ASSERT_TRUE(scene);
        // Starts at -1 so that a call that never writes the count fails the assertion below
        // instead of passing as zero.
        int errors = -1;
        scene->InstantiateScene(&errors);
        ASSERT_EQ(errors, 0);
        // One frame runs before the first command, so no test begins on a scene that has never
        // been stepped.
        engine.Step(engine.fixedStep);
    }
    Json Send(const std::string& line) { return driver.HandleLine(line); }

    // Has to stand before the driver: members are built in the order they are declared and
    // destroyed in reverse, and the driver is given this engine.
    Engine engine;
    Driver driver{engine, GameApp::MakeDriverHooks(engine)};
};

// Every bad line gets one JSON error answer, and the driver goes on answering.
TEST_F(DriverCommandTest, BadLinesAndBoundlessDurationsAnswerErrors) {
    // Some lines fail as text and others as commands. The byte ff never occurs in UTF-8, c3 needs
    // a second byte that the closing quote is not, and 1e400 fits no double, so these are
    // malformed. 1e300 parses well and is refused by the command that gets it. The durations are
    // refused before any frame runs: 1e7 seconds would otherwise keep the driver stepping for
    // hundreds of millions of frames.
    const struct {
        const char* line;
        const char* error;  // a part of the answer's error
    } cases[] = {
        {"{\"cmd\":\"\xff\"}", "malformed line"},
        {"{\"cmd\":\"advance\",\"seconds\":1e400}", "malformed line"},
        {"{\"cmd\":\"tap\",\"x\":1e400,\"y\":0}", "malformed line"},
        {"{\"cmd\":\"advance\",\"seconds\":1e7}", "advance needs seconds from 0 to 3600"},
        {"{\"cmd\":\"advance\",\"seconds\":1e9}", "advance needs seconds"},
        {"{\"cmd\":\"advance\",\"seconds\":-1}", "advance needs seconds"},
        {"{\"cmd\":\"drag\",\"from\":[0,0],\"to\":[10,10],\"seconds\":1e5}",
         "drag needs seconds from 0 to 60"},
        {"{\"cmd\":\"drag\",\"from\":[0,0],\"to\":[10,10],\"seconds\":\"long\"}", "drag needs seconds"},
        {"{\"cmd\":\"tap\",\"x\":1e300,\"y\":0}", "tap needs x and y"},
        {"{\"cmd\":\"drag\",\"from\":[1e300,0],\"to\":[10,10]}", "drag needs from [x, y] and to [x, y]"},
        {"{\"cmd\":\"clock\",\"advance\":1e300}", "clock advance needs seconds within"},
        {"{\"cmd\":\"clock\",\"advance\":-1e300}", "clock advance needs seconds within"},
        {"{\"cmd\":\"no\xc3\"}", "malformed line"},
    };
    std::string input;
    // All lines go in as one input, with a good command last to show that the driver still works
    // after the bad ones.
    for (const auto& c : cases) input += std::string(c.line) + "\n";
    input += "{\"cmd\":\"advance\",\"seconds\":0.5}\n";
    // Taken after the frame that SetUp runs, so the difference at the end counts the driver's
    // frames only.
    const double before = Time::unscaledTime;

    std::istringstream in(input);
    std::ostringstream out;
    // Refused commands are no failure of the run itself, which still returns 0 at the end of the
    // input.
    EXPECT_EQ(driver.Run(in, out), 0);
    std::istringstream answers(out.str());
    std::string line;
    // Answers are matched to lines by their order, so the asserts stop at a missing one before the
    // rest are compared with the wrong case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        ASSERT_TRUE(std::getline(answers, line));
        // Parsing without exceptions gives a discarded value for bad text, which is no object, so
        // the next assert can print the line.
        const Json answer = Json::parse(line, nullptr, false);
        ASSERT_TRUE(answer.is_object()) << line;
        EXPECT_FALSE(answer["ok"].get<bool>());
        EXPECT_NE(answer["error"].get<std::string>().find(c.error), std::string::npos) << line;
    }
    ASSERT_TRUE(std::getline(answers, line));
    const Json last = Json::parse(line);
    EXPECT_TRUE(last["ok"].get<bool>());
    // Half a second at 60 frames a second makes 30 frames.
    EXPECT_EQ(last["frames"].get<int64_t>(), 30);
    EXPECT_NEAR(Time::unscaledTime - before, 0.5, 1e-6);  // nothing before it stepped
}

TEST_F(DriverCommandTest, ClockAdvanceStaysAValidDate) {
    ASSERT_TRUE(Send(R"({"cmd":"clock","set":"2026-12-30T08:00:00"})")["ok"].get<bool>());
    // 86400 seconds are one day, so 30 December becomes 31 December at the same hour.
    const Json moved = Send(R"({"cmd":"clock","advance":86400})");
    ASSERT_TRUE(moved["ok"].get<bool>());
    // The first 19 characters are the date and time down to the second; what follows them is not
    // compared.
    EXPECT_EQ(moved["now"].get<std::string>().substr(0, 19), "2026-12-31T08:00:00");
    ASSERT_TRUE(Send(R"({"cmd":"clock","set":"0001-01-02T00:00:00"})")["ok"].get<bool>());
    // 172800 seconds are two days. Going back that far from 2 January of year 1 would land before
    // the first day of that year, so the command is refused.
    const Json before = Send(R"({"cmd":"clock","advance":-172800})");
    EXPECT_FALSE(before["ok"].get<bool>());
    EXPECT_NE(before["error"].get<std::string>().find("years 1 to 9999"), std::string::npos);
    EXPECT_EQ(Clock::Now().Year(), 1);  // unchanged by the refused command
}

// Setting, advancing and running the clock keep one rule: the years 1 to 9999.
TEST_F(DriverCommandTest, TheClockKeepsToTheYearsOneTo9999) {
    // The rows stand on both sides of the lower end and on the upper end. Their order matters: the
    // last one leaves the clock at the final second of 9999, where the commands after the loop
    // begin.
    const struct {
        const char* set;
        bool ok;
    } sets[] = {
        {"0000-01-01T00:00:00", false},
        {"0000-12-31T23:59:59", false},
        {"0001-01-01T00:00:00", true},
        {"9999-12-31T23:59:59", true},
    };
    for (const auto& c : sets) {
        SCOPED_TRACE(c.set);
        const Json answer = Send(std::string(R"({"cmd":"clock","set":")") + c.set + R"("})");
        EXPECT_EQ(answer["ok"].get<bool>(), c.ok) << answer.dump();
        if (!c.ok) {
            // The whole answer is searched, so the rule may be stated in any of its fields.
            EXPECT_NE(answer.dump().find("years 1 to 9999"), std::string::npos) << answer.dump();
        }
    }
    // A single second more would be the year 10000. A clock command that goes there is refused,
    // unlike running time, which is held at the end.
    const Json past = Send(R"({"cmd":"clock","advance":1})");
    EXPECT_FALSE(past["ok"].get<bool>());
    // Running, it stops at the last moment of 9999.
    Send(R"({"cmd":"advance","seconds":5})");
    // The five seconds of frames reach past the end, since less than one second was left. The
    // clock must neither wrap around nor go on to a fifth digit.
    EXPECT_EQ(Clock::Now().Year(), 9999);
    EXPECT_EQ(Clock::Now().ToRoundTrip().substr(0, 19), "9999-12-31T23:59:59");
}

// Click and press tap only what the tap would really reach, and say what was hit instead.
TEST_F(DriverCommandTest, ClickAndPressNameWhatATapHits) {
    // Cover has the same centre as Under and is larger, 800 by 400 against 300 by 120, and it
    // comes later among the children, so it takes the tap. A press looks for a button by what its
    // click calls. Both Hidden and Under call AudioSource.Stop, and the expected answer speaks of
    // Under, so the inactive button is passed over.
    const struct {
        const char* line;
        bool ok;
        const char* error;
    } cases[] = {
        {R"({"cmd":"click","ref":"Canvas/Play"})", true, ""},
        {R"({"cmd":"press","handler":"AudioSource.Play"})", true, ""},
        {R"({"cmd":"click","ref":"Canvas/Hidden"})", false, "Canvas/Hidden is hidden"},
        {R"({"cmd":"click","ref":"Canvas/Under"})", false, "hits Canvas/Cover, not Canvas/Under"},
        {R"({"cmd":"press","handler":"AudioSource.Stop"})", false, "hits Canvas/Cover, not Canvas/Under"},
        {R"({"cmd":"click","ref":"Canvas/Nothing"})", false, "no object at Canvas/Nothing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const Json answer = Send(c.line);
        EXPECT_EQ(answer["ok"].get<bool>(), c.ok) << answer.dump();
        if (!c.ok) {
            // Reads the error with a default, so that an answer without one fails the expectation
            // instead of reading a missing key.
            EXPECT_NE(answer.value("error", "").find(c.error), std::string::npos) << answer.dump();
        }
    }
}

// On Linux, /dev/full can be opened like a file, but every write to it fails as if no space were
// left. The failure therefore shows only while writing, and opening the file is not proof enough.
TEST_F(DriverCommandTest, ScreenshotOnAFullDiskFails) {
    TempFolder dir;
    const std::string good = (dir.Path() / "shot.png").string();
    // A normal file first shows that screenshots work in this setup, so the later failure comes
    // from the target. Building the line with Json also escapes the path properly.
    EXPECT_TRUE(Send(Json{{"cmd", "screenshot"}, {"file", good}}.dump())["ok"].get<bool>());
    const Json full = Send(R"({"cmd":"screenshot","file":"/dev/full"})");
    EXPECT_FALSE(full["ok"].get<bool>());
    EXPECT_NE(full["error"].get<std::string>().find("/dev/full"), std::string::npos) << full.dump();
}

}  // namespace

// The window's remembered place through real launches of the game, on a virtual display without a
// window manager and with one (openbox, which frames the window with a title bar): three launches
// keep the same place, F11 twice leaves the windowed size and place as they were, and the picture
// is drawn for the window's size again. Each setting runs in a child process of its own.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

#include <unistd.h>

#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "platform/frontend/StopRequest.h"
#include "platform/frontend/Window.h"
#include "platform/render/Screen.h"
#include "platform/storage/SettingsStore.h"
#include "tests/support/TempFolder.h"

namespace {

// Set by RunInner for the child process. The inner tests skip without it and the outer ones skip
// with it, so a child never starts children of its own. Only its presence counts, not its value.
constexpr const char* kInnerSwitch = "SLOTFIT_WINDOW_PLACE";

// The name goes into a shell command unquoted, so it must be a plain program name. `command -v`
// exits with 0 only when the shell finds it.
bool OnPath(const char* program) {
    const std::string cmd = std::string("command -v ") + program + " >/dev/null 2>&1";
    return std::system(cmd.c_str()) == 0;
}

// Runs this same test binary again under a virtual display and returns all it printed. Trouble is
// reported in the text itself: the early returns hold no "[  PASSED  ]" and a bad end adds "exit
// status", and ExpectPassed fails on either.
std::string RunInner(bool windowManager) {
    char self[4096] = {};
    // readlink writes no terminator; the zeroed buffer and the one byte held back supply it.
    if (readlink("/proc/self/exe", self, sizeof self - 1) <= 0) return "no /proc/self/exe";
    std::string inner = std::string(kInnerSwitch) + "=1 '" + self + "' --gtest_filter=WindowPlaceInner.*";
    // The manager must own the display before the game maps its window.
    if (windowManager) inner = "openbox >/dev/null 2>&1 & sleep 1; " + inner;
    // The whole inner command runs inside one xvfb-run, so the window manager and the game share a
    // display. -a picks a free display number, the timeout ends a hung child after 120 seconds,
    // and stderr is merged so that its messages reach the returned text.
    std::string cmd =
        "ASAN_OPTIONS=\"${ASAN_OPTIONS}:detect_leaks=0\" timeout 120 xvfb-run -a -s "
        "'-screen 0 1280x1024x24' sh -c \"" +
        inner + "\" 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return "popen failed";
    std::string out;
    char buf[512];
    while (fgets(buf, sizeof buf, p)) out += buf;
    // This is a wait status, not the plain exit code: a child that exits with 1 is reported as
    // 256.
    const int status = pclose(p);
    return status == 0 ? out : out + "\n(exit status " + std::to_string(status) + ")";
}

// Skips are refused because a run whose tests were all skipped still exits with 0 and prints a
// PASSED line; without this check a switch that did not reach the child would go unnoticed.
void ExpectPassed(const std::string& out) {
    EXPECT_NE(out.find("[  PASSED  ]"), std::string::npos) << out;
    EXPECT_EQ(out.find("FAILED"), std::string::npos) << out;
    EXPECT_EQ(out.find("SKIPPED"), std::string::npos) << out;
    EXPECT_EQ(out.find("exit status"), std::string::npos) << out;
}

TEST(WindowPlace, WithoutAWindowManager) {
    if (std::getenv(kInnerSwitch)) GTEST_SKIP() << "inside the inner run";
    if (!OnPath("xvfb-run")) GTEST_SKIP() << "no xvfb-run";
    ExpectPassed(RunInner(false));
}

TEST(WindowPlace, UnderAWindowManager) {
    if (std::getenv(kInnerSwitch)) GTEST_SKIP() << "inside the inner run";
    // openbox must be checked here: it is started in the background with its output dropped, so a
    // missing one would leave the child running without a manager and no sign of it.
    if (!OnPath("xvfb-run") || !OnPath("openbox")) GTEST_SKIP() << "no xvfb-run or no openbox";
    ExpectPassed(RunInner(true));
}

bool InPlaceChild() {
    return std::getenv(kInnerSwitch) != nullptr;
}

// Names no window, since GameApp owns it and the test has no handle. Launch calls this from its
// driver thread, which SDL_PushEvent allows.
void PushKey(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    SDL_PushEvent(&e);
}

struct Place {
    int x, y, w, h, fullscreen;
};

// Opens the store afresh after the launch has ended, so it reads what was saved. The -1 tells a
// full screen setting that was never written from a stored 0.
Place Stored(const TempFolder& data) {
    SettingsStore store;
    EXPECT_TRUE(store.Open(data.Path()));
    return {store.GetInt("slotfit.window.x"), store.GetInt("slotfit.window.y"),
            store.GetInt("slotfit.window.width"), store.GetInt("slotfit.window.height"),
            store.GetInt("slotfit.window.fullscreen", -1)};
}

// One launch of the game on `data`, ended by a stop after `during` has run on another thread.
int Launch(const TempFolder& data, const std::function<void()>& during) {
    // The stop request is shared by the whole process, so one left over from an earlier launch
    // must not reach this one.
    StopRequest::Reset();
    std::thread driver([&] {
        // Leaves the game time to open its window before `during` acts; the shorter wait after it
        // lets the last pushed event be handled before the stop.
        std::this_thread::sleep_for(std::chrono::milliseconds(1200));
        if (during) during();
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        StopRequest::Request();
    });
    const CommandLine cmd = CommandLine::Parse({"--data-dir", data.Path().string()});
    const int code = GameApp(cmd).Run();
    // Joined before the reset, so a request made late, after the game has already ended, is
    // cleared as well.
    driver.join();
    StopRequest::Reset();
    return code;
}

// Repeated launches make a small error add up: a 20 pixel title bar counted once per launch would
// move y from 100 to 160 by the third.
TEST(WindowPlaceInner, ThreeLaunchesThenF11TwiceKeepTheSamePlace) {
    if (!InPlaceChild()) GTEST_SKIP() << "runs only inside the place test's child process";
    TempFolder data;
    {
        // The inner block closes this store before the game opens the same folder.
        SettingsStore store;
        ASSERT_TRUE(store.Open(data.Path()));
        store.SetInt("slotfit.window.x", 200);
        store.SetInt("slotfit.window.y", 100);
        store.SetInt("slotfit.window.width", 450);
        // Small enough for any screen a virtual display may report (some report 1024 x 768).
        store.SetInt("slotfit.window.height", 600);
    }
    for (int launch = 1; launch <= 3; ++launch) {
        SCOPED_TRACE("launch " + std::to_string(launch));
        ASSERT_EQ(Launch(data, nullptr), 0);
        const Place p = Stored(data);
        EXPECT_EQ(p.x, 200);
        EXPECT_EQ(p.y, 100);
        EXPECT_EQ(p.w, 450);
        EXPECT_EQ(p.h, 600);
        EXPECT_EQ(p.fullscreen, 0);
    }
    ASSERT_EQ(Launch(data,
                     [] {
                         PushKey(SDLK_F11);
                         // Each pause lets the display server finish the switch; without it the
                         // second F11 could arrive before the window is in full screen.
                         std::this_thread::sleep_for(std::chrono::milliseconds(500));
                         PushKey(SDLK_F11);
                         std::this_thread::sleep_for(std::chrono::milliseconds(500));
                     }),
              0);
    const Place p = Stored(data);
    EXPECT_EQ(p.x, 200);
    EXPECT_EQ(p.y, 100);
    EXPECT_EQ(p.w, 450) << "full screen never overwrites the windowed size";
    EXPECT_EQ(p.h, 600);
    EXPECT_EQ(p.fullscreen, 0);
}

TEST(WindowPlaceInner, AfterF11TwiceThePictureFitsTheWindowAgain) {
    if (!InPlaceChild()) GTEST_SKIP() << "runs only inside the place test's child process";
    Window window;
    ASSERT_TRUE(window.Open());
    WindowGeometry place;
    place.x = 60, place.y = 40, place.width = 450, place.height = 800, place.hasPosition = true;
    window.SetGeometry(place);
    // Ten rounds of 20 ms, as the server's answer to a size change comes later than the call that
    // asked for it.
    auto pump = [&] {
        for (int i = 0; i < 10; ++i) {
            SDL_Delay(20);
            window.PumpEvents();
        }
    };
    pump();
    window.SetFullscreen(true);
    pump();
    ASSERT_TRUE(window.IsFullscreen());
    window.SetFullscreen(false);
    pump();
    int w = 0, h = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(window.Handle(), &w, &h);
    // The renderer keeps a size of its own, so it is checked apart from the window's: one still at
    // the full screen size would draw a wrongly scaled picture.
    SDL_GetRendererOutputSize(window.Renderer(), &dw, &dh);
    EXPECT_EQ(w, 450);
    EXPECT_EQ(h, 800);
    EXPECT_EQ(dw, 450);
    EXPECT_EQ(dh, 800);
    // 450 x 800 has the same 9:16 shape as the 1080 x 1920 design, so the frame fills the window
    // without bars; a viewport left from full screen would not be 800 high.
    EXPECT_NEAR(Screen::WindowViewport().height, 800.0f, 0.5f);
    const WindowGeometry g = window.Geometry();
    EXPECT_EQ(g.x, 60);
    EXPECT_EQ(g.y, 40);
    EXPECT_EQ(g.width, 450);
    EXPECT_EQ(g.height, 800);
    EXPECT_FALSE(g.fullscreen);
}

}  // namespace

// The window's desktop habits, run inside the window smoke test's child process under a virtual
// display: F11, Ctrl+Q, the first finger as the pointer, the remembered place, and the game itself
// keeping its window's place in the settings across runs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "platform/frontend/StopRequest.h"
#include "platform/frontend/Window.h"
#include "platform/render/Screen.h"
#include "platform/scene/Engine.h"
#include "platform/storage/SettingsStore.h"
#include "tests/support/TempFolder.h"

namespace {

bool Inner() {
    return std::getenv("SLOTFIT_WINDOW_SMOKE") != nullptr;
}

void PushKey(SDL_Window* w, SDL_Keycode key, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.windowID = SDL_GetWindowID(w);
    e.key.keysym.sym = key;
    e.key.keysym.mod = mod;
    SDL_PushEvent(&e);
}

void PushFinger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    SDL_PushEvent(&e);
}

void Pump(Window& window) {
    // The display server answers size changes a little later.
    for (int i = 0; i < 5; ++i) {
        SDL_Delay(20);
        window.PumpEvents();
    }
}

// On a busy machine the display server's answer can take longer than a few pumps: wait for it, up to
// two seconds, then let the checks say what came.
template <typename Done>
void PumpUntil(Window& window, Done done) {
    Pump(window);
    for (int i = 0; i < 100 && !done(); ++i) {
        SDL_Delay(20);
        window.PumpEvents();
    }
}

TEST(WindowSmokeInner, F11CtrlQAndTheFirstFinger) {
    if (!Inner()) GTEST_SKIP() << "runs only inside the smoke test's child process";
    Window window;
    ASSERT_TRUE(window.Open());
    WindowGeometry place;
    place.x = 40, place.y = 30, place.width = 450, place.height = 800, place.hasPosition = true;
    window.SetGeometry(place);
    PumpUntil(window, [&] { return window.Geometry().width == 450 && window.Geometry().height == 800; });
    EXPECT_EQ(window.Geometry().width, 450);
    EXPECT_EQ(window.Geometry().height, 800);

    PushKey(window.Handle(), SDLK_F11);
    PumpUntil(window, [&] { return window.IsFullscreen() && Screen::WindowViewport().height > 1023.5f; });
    EXPECT_TRUE(window.IsFullscreen());
    EXPECT_TRUE(window.Geometry().fullscreen);
    EXPECT_EQ(window.Geometry().width, 450) << "the windowed size is kept for the way back";
    // Full screen on the 1280 x 1024 display: the frame is pillar-boxed, its centre still the centre.
    const Screen::Viewport v = Screen::WindowViewport();
    EXPECT_NEAR(v.height, 1024.0f, 0.5f);
    EXPECT_NEAR(v.x, (1280.0f - 1024.0f * 1080 / 1920) / 2, 0.5f);

    // The first finger is the pointer; a second one is ignored while the first is down.
    PushFinger(SDL_FINGERDOWN, 1, 0.5f, 0.5f);
    PushFinger(SDL_FINGERDOWN, 2, 0.1f, 0.1f);
    PushFinger(SDL_FINGERMOTION, 2, 0.2f, 0.2f);
    PushFinger(SDL_FINGERUP, 2, 0.2f, 0.2f);
    window.PumpEvents();
    EXPECT_TRUE(window.LastPointer().held);
    EXPECT_NEAR(window.LastPointer().position.x, 540.0f, 1.0f);
    EXPECT_NEAR(window.LastPointer().position.y, 960.0f, 1.0f);
    PushFinger(SDL_FINGERUP, 1, 0.5f, 0.5f);
    window.PumpEvents();
    EXPECT_FALSE(window.LastPointer().held);
    EXPECT_TRUE(window.LastPointer().up);

    PushKey(window.Handle(), SDLK_F11);
    Pump(window);
    EXPECT_FALSE(window.IsFullscreen());
    EXPECT_FALSE(window.QuitRequested());
    PushKey(window.Handle(), SDLK_q);  // plain q is not quit
    window.PumpEvents();
    EXPECT_FALSE(window.QuitRequested());
    PushKey(window.Handle(), SDLK_q, KMOD_LCTRL);
    window.PumpEvents();
    EXPECT_TRUE(window.QuitRequested());
}

TEST(WindowSmokeInner, TheGameKeepsItsWindowPlaceAndEndsCleanlyOnAStop) {
    if (!Inner()) GTEST_SKIP() << "runs only inside the smoke test's child process";
    TempFolder data;
    {
        SettingsStore store;
        ASSERT_TRUE(store.Open(data.Path()));
        store.SetInt("slotfit.window.width", 480);
        store.SetInt("slotfit.window.height", 820);
        store.SetInt("slotfit.window.x", 100);
        store.SetInt("slotfit.window.y", 50);
        store.SetInt("LastLevelKey", 4);
    }
    StopRequest::Reset();
    std::thread stopper([] {
        std::this_thread::sleep_for(std::chrono::seconds(2));
        StopRequest::Request();
    });
    const CommandLine cmd = CommandLine::Parse({"--data-dir", data.Path().string()});
    ASSERT_EQ(cmd.error, "");
    const int code = GameApp(cmd).Run();
    stopper.join();
    StopRequest::Reset();
    EXPECT_EQ(code, 0);
    SettingsStore store;
    ASSERT_TRUE(store.Open(data.Path()));
    EXPECT_EQ(store.GetInt("slotfit.window.width"), 480);
    EXPECT_EQ(store.GetInt("slotfit.window.height"), 820);
    EXPECT_EQ(store.GetInt("slotfit.window.x"), 100);
    EXPECT_EQ(store.GetInt("slotfit.window.y"), 50);
    EXPECT_EQ(store.GetInt("slotfit.window.fullscreen", -1), 0);
    EXPECT_EQ(store.GetInt("LastLevelKey"), 4) << "the game's own progress is untouched";
}

}  // namespace

namespace {

void PushWindowEvent(SDL_Window* w, Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(w);
    e.window.event = event;
    SDL_PushEvent(&e);
}

TEST(WindowSmokeInner, MinimisingOrLosingTheFocusPausesTheApplicationUntilBack) {
    if (!Inner()) GTEST_SKIP() << "runs only inside the smoke test's child process";
    Engine engine;
    Window window;
    ASSERT_TRUE(window.Open());
    // The event pushed after frame N is read at the start of frame N + 1.
    struct Step {
        int frame;
        Uint8 event;
        bool pausedAfter;
    } steps[] = {
        {1, SDL_WINDOWEVENT_FOCUS_LOST, true}, {2, SDL_WINDOWEVENT_FOCUS_GAINED, false},
        {3, SDL_WINDOWEVENT_MINIMIZED, true},  {4, SDL_WINDOWEVENT_FOCUS_GAINED, true},
        {5, SDL_WINDOWEVENT_RESTORED, false},  {6, SDL_WINDOWEVENT_HIDDEN, true},
        {7, SDL_WINDOWEVENT_SHOWN, false},
    };
    std::vector<bool> seen;
    window.Run(engine, 9, [&](int frame) {
        seen.push_back(engine.ApplicationPaused());
        for (const Step& s : steps)
            if (s.frame == frame) PushWindowEvent(window.Handle(), s.event);
    });
    ASSERT_EQ(seen.size(), 9u);
    for (const Step& s : steps)
        EXPECT_EQ(seen[size_t(s.frame) + 1], s.pausedAfter) << "after frame " << s.frame;
}

}  // namespace

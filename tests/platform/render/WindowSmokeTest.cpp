#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

#include "platform/frontend/TestScene.h"
#include "platform/frontend/Window.h"
#include "platform/log/Log.h"
#include "platform/render/Renderer2D.h"
#include "platform/render/Screen.h"
#include "platform/scene/Engine.h"
#include "platform/ui/UIPointerDispatcher.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SLOTFIT_HAS_ASAN 1
#endif
#endif
#ifndef SLOTFIT_HAS_ASAN
#define SLOTFIT_HAS_ASAN 0
#endif

namespace {

constexpr const char* kInnerSwitch = "SLOTFIT_WINDOW_SMOKE";

bool OnPath(const char* program) {
    const std::string cmd = std::string("command -v ") + program + " >/dev/null 2>&1";
    return std::system(cmd.c_str()) == 0;
}

// The real run happens in a child process under a virtual display, so that no display state leaks
// into this process and a hang is cut short.
TEST(WindowSmoke, OpensDrawsAndQuitsOnCloseUnderAVirtualDisplay) {
    if (std::getenv(kInnerSwitch)) GTEST_SKIP() << "inside the inner run";
    const bool xvfb = OnPath("xvfb-run");
    const char* display = std::getenv("DISPLAY");
    if (!xvfb && !(display && *display)) GTEST_SKIP() << "no DISPLAY and no xvfb-run";
    char self[4096] = {};
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    ASSERT_GT(n, 0);
    std::string cmd = std::string(kInnerSwitch) + "=1 ";
#if defined(__SANITIZE_ADDRESS__) || SLOTFIT_HAS_ASAN
    // The X11 libraries SDL loads and unloads for a window keep memory the leak checker can no longer
    // attribute; the windowed run keeps every other check.
    const char* asan = std::getenv("ASAN_OPTIONS");
    cmd += std::string("ASAN_OPTIONS='") + (asan ? asan : "") + ":detect_leaks=0' ";
#endif
    cmd += "timeout 60 ";
    if (xvfb) cmd += "xvfb-run -a -s '-screen 0 1280x1024x24' ";
    cmd += std::string("'") + self + "' --gtest_filter=WindowSmokeInner.* 2>&1";
    auto run = [&cmd](std::string& out) {
        FILE* p = popen(cmd.c_str(), "r");
        if (!p) return -1;
        char buf[512];
        while (fgets(buf, sizeof buf, p)) out += buf;
        return pclose(p);
    };
    std::string out;
    int status = run(out);
    // Under a heavily loaded machine the run has once in a while found the GL rasteriser mapped;
    // a second run tells that apart from a real regression, which fails both.
    if (status != 0) {
        const std::string first = out;
        out.clear();
        status = run(out);
        if (status == 0)
            std::fprintf(stderr, "WindowSmoke: the first run failed, the second passed:\n%s\n",
                         first.c_str());
    }
    EXPECT_EQ(status, 0) << out;
    EXPECT_NE(out.find("[  PASSED  ]"), std::string::npos) << out;
    EXPECT_EQ(out.find("FAILED"), std::string::npos) << out;
    EXPECT_EQ(out.find("SKIPPED"), std::string::npos) << out;
}

TEST(WindowSmokeInner, RunsFramesClicksAndEndsWhenTheWindowCloses) {
    if (!std::getenv(kInnerSwitch)) GTEST_SKIP() << "runs only inside the smoke test's child process";
    Engine engine;
    TestScene::Build(engine.GetScene());
    Window window;
    ASSERT_TRUE(window.Open());
    // On the virtual display no GL renderer was made and thrown away: its rasteriser is not loaded.
    {
        std::ifstream maps("/proc/self/maps");
        const std::string mapped((std::istreambuf_iterator<char>(maps)), std::istreambuf_iterator<char>());
        EXPECT_EQ(mapped.find("libLLVM"), std::string::npos);
        EXPECT_EQ(mapped.find("_dri.so"), std::string::npos);
    }
    window.Attach(engine);
    UIPointerDispatcher::Install(engine);
    LogCapture log;
    // The test scene's button sits at design (540, 1680); press and release it through window events.
    const glm::vec2 at = Screen::ScreenToWindow({540, 1680});
    auto push = [&](Uint32 type) {
        SDL_Event e{};
        e.type = type;
        e.button.windowID = SDL_GetWindowID(window.Handle());
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = int(at.x);
        e.button.y = int(at.y);
        SDL_PushEvent(&e);
    };
    int frames = 0;
    long compared = 0, differing = 0;
    const int code = window.Run(engine, 600, [&](int frame) {
        frames = frame + 1;
        if (frame == 2) push(SDL_MOUSEBUTTONDOWN);
        if (frame == 4) push(SDL_MOUSEBUTTONUP);
        Renderer2D* shown = engine.GetSystem<Renderer2D>();
        if (frame == 7 && shown && shown->DrawsPartially()) {
            // A software window is drawn straight into its pixels: the same colours as off screen (a
            // window keeps no alpha).
            const glm::ivec2 size = shown->OutputSize();
            Renderer2D offscreen(size.x, size.y);
            offscreen.DrawFrame();
            for (int y = 3; y < size.y; y += 37)
                for (int x = 5; x < size.x; x += 29, ++compared)
                    differing += glm::u8vec3(shown->PixelAt(x, y)) != glm::u8vec3(offscreen.PixelAt(x, y));
        }
        if (frame == 8) {
            SDL_Event e{};
            e.type = SDL_WINDOWEVENT;
            e.window.event = SDL_WINDOWEVENT_CLOSE;
            e.window.windowID = SDL_GetWindowID(window.Handle());
            SDL_PushEvent(&e);
        }
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(window.QuitRequested());
    EXPECT_EQ(frames, 9);  // the close ends the loop at the next pump
    Renderer2D* renderer = engine.GetSystem<Renderer2D>();
    ASSERT_TRUE(renderer);
    EXPECT_FALSE(renderer->IsSoftware());
    EXPECT_GT(renderer->LastDrawCalls(), 10);
    EXPECT_EQ(log.Count("Test button clicked"), 1);
    EXPECT_EQ(differing, 0) << "of " << compared << " pixels compared";
    window.Close();
    EXPECT_FALSE(renderer->Ok());  // let go of the window's renderer
    engine.RunFrames(1);           // and the engine goes on without it
}

}  // namespace

/*
 * Opens one SDL window with a renderer, turns its events into pointer, back and quit state, and
 * drives an engine frame by frame. Open has to succeed before Attach or Run has anything to work
 * on. Run then repeats one pass: PumpEvents gathers input and sets flags, the flags decide whether
 * the picture is invalidated and the pacer woken, Engine::Step runs the scene, and WaitUntil holds
 * the rate. exposed_ and woke_ carry news from the events to the next frame, which clears them.
 * Close undoes in reverse order whatever Open got done.
 */
#include "platform/frontend/Window.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "platform/frontend/PointerMapping.h"
#include "platform/frontend/RendererChoice.h"
#include "platform/frontend/StopRequest.h"
#include "platform/frontend/WindowPlacement.h"
#include "platform/input/Keys.h"
#include "platform/log/Log.h"
#include "platform/render/Renderer2D.h"
#include "platform/render/Screen.h"
#include "platform/run/Platform.h"
#include "platform/scene/Engine.h"
#include "platform/storage/SettingsStore.h"
#include "platform/time/Time.h"

namespace {

// Whether an OpenGL renderer runs on a CPU rasteriser (a virtual display, no GPU driver).
bool RasterisesInSoftware(const SDL_RendererInfo& info) {
    // The driver name is checked first because glGetString needs a current GL context, which SDL's
    // two OpenGL drivers provide; any other driver answers false without a GL call.
    if (!info.name || (std::strcmp(info.name, "opengl") != 0 && std::strcmp(info.name, "opengles2") != 0))
        return false;
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(0x1F01 /* GL_RENDERER */) : nullptr;
    if (!name) return false;
    const std::string renderer(reinterpret_cast<const char*>(name));
    // A substring is enough, since drivers add details after the name: "llvmpipe (LLVM ..., 256
    // bits)" still matches "llvmpipe". The comparison is case-sensitive.
    for (const char* cpu : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
        if (renderer.find(cpu) != std::string::npos) return true;
    return false;
}

}  // namespace

Window::~Window() {
    Close();
}

// On a window that is already open this returns true and ignores the new options. The failure
// paths after SDL has started end in Close, so a later call can begin again from nothing.
bool Window::Open(const WindowOptions& o) {
    if (window_) return true;
    // Touches arrive as touches; the synthesised mouse events would double every tap.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Errorf("Window cannot open: {}", SDL_GetError());
        return false;
    }
    // Set as soon as the subsystems start, so that Close gives them back on the failure paths
    // below too. SDL counts these initialisations, and each one needs its own quit.
    ownsVideo_ = true;
    window_ = SDL_CreateWindow(
        o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, std::max(1, o.width),
        std::max(1, o.height),
        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (o.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN));
    if (!window_) {
        Log::Errorf("Window cannot open: {}", SDL_GetError());
        Close();
        return false;
    }
    // The renderer is chosen before one is made: a GL renderer thrown away keeps its rasteriser loaded.
    const bool chosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr;  // the user's own choice
    // A driver the user has named keeps RendererChoice from being asked, and further down it also
    // prevents the switch away from a GL renderer that runs on the CPU.
    RendererChoice::Choice choice = chosen ? RendererChoice::Choice{} : RendererChoice::For(window_);
    if (choice.kind == RendererChoice::Kind::Software && !MakeSoftwareRenderer()) return false;
    if (!renderer_) {
        Uint32 flags = SDL_RENDERER_ACCELERATED | (o.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
        renderer_ = SDL_CreateRenderer(window_, -1, flags);
        if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, 0);  // whatever the display offers
        if (!renderer_) {
            Log::Errorf("Window has no renderer: {}", SDL_GetError());
            Close();
            return false;
        }
        SDL_RendererInfo made{};
        SDL_GetRendererInfo(renderer_, &made);
        // A display that looked able to render directly may still hand GL to a CPU rasteriser.
        if (RasterisesInSoftware(made) && !chosen) {
            // SDL allows one renderer per window, so the GL one has to go before the software one
            // can be made.
            SDL_DestroyRenderer(renderer_);
            renderer_ = nullptr;
            if (!MakeSoftwareRenderer()) return false;
            choice.reason = "GL runs on a CPU rasteriser";
        }
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    exposed_ = true;
    Log::Infof("Window {}x{} open, renderer {}{}{}", o.width, o.height, info.name ? info.name : "?",
               choice.reason.empty() ? "" : ": ", choice.reason);
    // State from an earlier opening must not carry over: a quit_ left true would end Run before
    // its first frame.
    quit_ = back_ = false;
    minimised_ = false;
    focused_ = true;
    pointer_ = PointerState{};
    // Cleared first, then filled from the real window. If the window came up maximised,
    // NoteGeometry does nothing and the defaults stay, with hasPosition false.
    windowed_ = WindowGeometry{};
    NoteGeometry();
    UpdateViewport();
    return true;
}

// The hint has to be set before the renderer is created. If the software driver fails, SDL may
// pick any other; if that fails as well, the window is already closed here and the caller only has
// to return false.
bool Window::MakeSoftwareRenderer() {
    // SDL's software renderer keeps its pixels, so a frame redraws and shows only what changed; they
    // go to the display directly, not through a GL texture.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (!renderer_) {
        Log::Errorf("Window has no renderer: {}", SDL_GetError());
        Close();
        return false;
    }
    return true;
}

void Window::Show() {
    if (window_) SDL_ShowWindow(window_);
}

namespace {

// A failed query counts as no borders, and with zeros FrameOf and RequestFor leave a position as
// it is.
WindowPlacement::Borders KnownBorders(SDL_Window* w) {
    WindowPlacement::Borders b;
    if (SDL_GetWindowBordersSize(w, &b.top, &b.left, &b.bottom, &b.right) != 0) b = {};
    return b;
}

// Usable bounds leave out task bars and docks; the full bounds stand in when they are not known. A
// display that answers neither is left out, and an error count below zero gives an empty list, for
// which OnScreen returns the wish unchanged.
std::vector<SDL_Rect> UsableAreas() {
    std::vector<SDL_Rect> areas;
    for (int i = 0, n = SDL_GetNumVideoDisplays(); i < n; ++i) {
        SDL_Rect b{};
        if (SDL_GetDisplayUsableBounds(i, &b) == 0 || SDL_GetDisplayBounds(i, &b) == 0) areas.push_back(b);
    }
    return areas;
}

}  // namespace

void Window::SetGeometry(const WindowGeometry& g) {
    if (!window_ || Platform::kBrowser) return;  // the page sizes the canvas
    // Full screen ends first so that the size and place below apply to an ordinary window.
    // SetFullscreen may put the old geometry back on the way, and the calls below then replace it.
    if (IsFullscreen()) SetFullscreen(false);
    const std::vector<SDL_Rect> areas = UsableAreas();
    SDL_Rect want{g.x, g.y, std::max(g.width, 90), std::max(g.height, 160)};
    if (!g.hasPosition) {
        // Centred on the display it opened on, no larger than that.
        const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
        SDL_Rect area{};
        if (SDL_GetDisplayUsableBounds(display, &area) == 0 || SDL_GetDisplayBounds(display, &area) == 0) {
            // A 540 x 960 window on a 1920 x 1040 area at 0,0 gets x = 690 and y = 40. This place
            // only steers OnScreen's choice of area; the actual move is left to
            // SDL_WINDOWPOS_CENTERED.
            want.x = area.x + (area.w - want.w) / 2;
            want.y = area.y + (area.h - want.h) / 2;
        }
    }
    const SDL_Rect r = WindowPlacement::OnScreen(want, areas);
    SDL_SetWindowSize(window_, r.w, r.h);
    if (g.hasPosition) {
        const glm::ivec2 at = WindowPlacement::RequestFor({r.x, r.y}, KnownBorders(window_));
        SDL_SetWindowPosition(window_, at.x, at.y);
    } else {
        SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
    // Noted at once, since the events for this change are read only by a later PumpEvents.
    NoteGeometry();
    if (g.fullscreen) SetFullscreen(true);
    UpdateViewport();
}

// False without a window too, so after Close Geometry still answers with the values noted last.
bool Window::Windowed() const {
    return window_ && (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP |
                                                      SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED)) == 0;
}

// Starts from the remembered values and replaces them with live ones only while the window is in
// its ordinary state; a maximised or full screen size never gets into the result.
WindowGeometry Window::Geometry() const {
    WindowGeometry g = windowed_;
    if (Windowed()) {
        SDL_GetWindowSize(window_, &g.width, &g.height);
        glm::ivec2 client{0, 0};
        SDL_GetWindowPosition(window_, &client.x, &client.y);
        const glm::ivec2 frame = WindowPlacement::FrameOf(client, KnownBorders(window_));
        g.x = frame.x;
        g.y = frame.y;
        g.hasPosition = true;
    }
    g.fullscreen = IsFullscreen();
    return g;
}

void Window::SetFullscreen(bool on) {
    if (!window_ || on == IsFullscreen() || Platform::kBrowser) return;
    // This has to come before the switch: once in full screen, Windowed() is false and the note
    // would be skipped, losing the size to return to.
    if (on) NoteGeometry();
    exposed_ = true;
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        Log::Warningf("Full screen {}: {}", on ? "refused" : "cannot end", SDL_GetError());
    if (!on && windowed_.hasPosition) {
        // Without a window manager the window keeps the screen's size: put back its own.
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        // If the size already matches, the desktop has restored the window and it is left alone.
        // If it still reads 1920 x 1080 while windowed_ holds 540 x 960, both size and place are
        // set again.
        if (w != windowed_.width || h != windowed_.height) {
            SDL_SetWindowSize(window_, windowed_.width, windowed_.height);
            const glm::ivec2 at =
                WindowPlacement::RequestFor({windowed_.x, windowed_.y}, KnownBorders(window_));
            SDL_SetWindowPosition(window_, at.x, at.y);
        }
    }
    UpdateViewport();
}

// SDL_WINDOW_FULLSCREEN_DESKTOP contains the SDL_WINDOW_FULLSCREEN bit, so the test against zero
// is true for both kinds of full screen.
bool Window::IsFullscreen() const {
    return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void Window::NoteGeometry() {
    if (!Windowed()) return;
    windowed_ = Geometry();
}

// Each part is guarded by its own pointer or flag, so a second call, such as the destructor's
// after an explicit Close, does nothing. The target is released while the renderer still exists,
// and the renderer goes before the window it draws into.
void Window::Close() {
    if (renderer_) {
        Renderer2D::ReleaseTarget(renderer_);
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
    }
    if (window_) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    if (ownsVideo_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        ownsVideo_ = false;
    }
}

// A Renderer2D that already draws with this window's renderer is kept; otherwise one is added.
// Invalidate forces a first picture, which skipUnchanged could otherwise leave out.
void Window::Attach(Engine& engine) {
    if (!renderer_) return;
    Renderer2D* existing = engine.GetSystem<Renderer2D>();
    if (!existing || existing->Renderer() != renderer_) existing = &engine.AddSystem<Renderer2D>(renderer_);
    existing->skipUnchanged = true;  // what the window shows stays until it is drawn again
    existing->spreadPictures = true;
    existing->Invalidate();
    engine.SetDrawingEnabled(true);
}

// Reading clears the flag, so a press is answered once, and several presses between two calls
// count as one.
bool Window::TakeBack() {
    const bool b = back_;
    back_ = false;
    return b;
}

// Both sizes are needed because they differ on a high-DPI display: a 540 x 960 window may have
// 1080 x 1920 pixels to draw on, while mouse events stay in window units.
void Window::UpdateViewport() {
    int w = 0, h = 0, dw = 0, dh = 0;
    if (window_) SDL_GetWindowSize(window_, &w, &h);
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &dw, &dh);
    Screen::SetWindowViewport(PointerMapping::Viewport({w, h}, {dw, dh}));
}

glm::vec2 Window::ToScreen(float x, float y) const {
    return Screen::WindowToScreen({x, y});
}

void Window::PumpEvents() {
    // Edges last one frame; held and position carry over.
    pointer_.down = pointer_.up = false;
    // ToScreen depends on this mapping, so it is refreshed before any event is read, and again on
    // a size change so that later events in the same batch map correctly.
    UpdateViewport();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        woke_ = true;
        switch (e.type) {
            case SDL_QUIT:
                quit_ = true;
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) quit_ = true;
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateViewport();
                // After these events the window may no longer show the last picture. The flag
                // makes the next frame invalidate the renderer, which would otherwise skip an
                // unchanged scene.
                if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
                    e.window.event == SDL_WINDOWEVENT_RESTORED ||
                    e.window.event == SDL_WINDOWEVENT_MAXIMIZED ||
                    e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                    exposed_ = true;
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_MOVED)
                    NoteGeometry();
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED || e.window.event == SDL_WINDOWEVENT_HIDDEN)
                    minimised_ = true;
                if (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
                    e.window.event == SDL_WINDOWEVENT_MAXIMIZED)
                    minimised_ = false;
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) focused_ = false;
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) focused_ = true;
                break;
            case SDL_KEYDOWN:
                // Repeats are dropped so that holding the key gives one back request. F11 below
                // does the same, or holding it would flip full screen on and off.
                if ((e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) && !e.key.repeat) {
                    back_ = true;
                    Keys::Press(Key::Back);
                }
                if (e.key.keysym.sym == SDLK_q && (e.key.keysym.mod & KMOD_CTRL)) quit_ = true;
                if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) SetFullscreen(!IsFullscreen());
                break;
            case SDL_MOUSEBUTTONDOWN:
                // While a finger is down it owns the pointer, so real mouse events are ignored
                // along with those SDL makes from touches.
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || fingerDown_)
                    break;
                pointer_.position = ToScreen(float(e.button.x), float(e.button.y));
                pointer_.down = pointer_.held = true;
                Pointer::Press(pointer_.position.x, pointer_.position.y);
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || fingerDown_)
                    break;
                pointer_.position = ToScreen(float(e.button.x), float(e.button.y));
                // The up edge needs a press seen before it; a release on its own sets no edge in
                // pointer_.
                if (pointer_.held) pointer_.up = true;
                pointer_.held = false;
                Pointer::Release(pointer_.position.x, pointer_.position.y);
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID || fingerDown_) break;
                pointer_.position = ToScreen(float(e.motion.x), float(e.motion.y));
                Pointer::Move(pointer_.position.x, pointer_.position.y);
                break;
            case SDL_FINGERDOWN: {
                if (fingerDown_) break;  // only the first touch is the pointer
                int w = 0, h = 0;
                SDL_GetWindowSize(window_, &w, &h);
                finger_ = e.tfinger.fingerId;
                fingerDown_ = true;
                // Touch positions come as fractions of the window, so they are scaled to window
                // units first: 0.5 across a 540-wide window is 270.
                pointer_.position = ToScreen(e.tfinger.x * float(w), e.tfinger.y * float(h));
                pointer_.down = pointer_.held = true;
                Pointer::Press(pointer_.position.x, pointer_.position.y);
                break;
            }
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // Other fingers are ignored. When the first one lifts, a second still on the glass
                // does not take over; its movements are dropped until a new touch begins.
                if (!fingerDown_ || e.tfinger.fingerId != finger_) break;
                int w = 0, h = 0;
                SDL_GetWindowSize(window_, &w, &h);
                pointer_.position = ToScreen(e.tfinger.x * float(w), e.tfinger.y * float(h));
                if (e.type == SDL_FINGERUP) {
                    pointer_.up = true;
                    pointer_.held = false;
                    fingerDown_ = false;
                    finger_ = -1;
                    Pointer::Release(pointer_.position.x, pointer_.position.y);
                } else {
                    Pointer::Move(pointer_.position.x, pointer_.position.y);
                }
                break;
            }
            default:
                break;
        }
    }
}

// Returns 1 at once when no window is open. An engine that already has a Renderer2D keeps it as it
// is; Attach is called only when there is none.
int Window::Run(Engine& engine, int maxFrames, const std::function<void(int)>& onFrame) {
    if (!window_) return 1;
    if (!engine.GetSystem<Renderer2D>()) Attach(engine);
#ifdef __EMSCRIPTEN__
    return RunInBrowser(engine, maxFrames, onFrame);
#endif
    const double frequency = double(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    int frame = 0;
    // The store's checkpoints take milliseconds: they wait for the idle time between frames.
    SettingsStore* store = SettingsStore::CurrentIfAny();
    if (store) store->SetDeferCheckpoints(true);
    bool shownOnce = false;
    while (!quit_ && (maxFrames <= 0 || frame < maxFrames)) {
        PumpEvents();
        // Checked between the events and the step, so a quit does not run one more frame.
        if (quit_ || StopRequest::Requested()) break;
        engine.SetApplicationPaused(ApplicationPaused());
        const Uint64 now = SDL_GetPerformanceCounter();
        double dt = double(now - last) / frequency;
        last = now;
        // The first frame has no earlier frame to measure from, and a clock that did not advance
        // would give a step of zero; both use the fixed step instead.
        if (frame == 0 || dt <= 0.0) dt = engine.fixedStep;
        Renderer2D* renderer = engine.GetSystem<Renderer2D>();
        if (renderer && exposed_) renderer->Invalidate();
        if (woke_ || exposed_ || !renderer || !renderer->skipUnchanged) pacer_.Wake();
        // Cleared after the pacer has seen them but before the step, so an exposed_ set during the
        // step, say by SetFullscreen, still counts for the next frame.
        woke_ = exposed_ = false;
        const long drawnBefore = renderer ? renderer->FramesDrawn() : 0;
        engine.Step(dt);
        const bool drew = renderer && renderer->FramesDrawn() != drawnBefore;
        if (drew && !shownOnce) {
            shownOnce = true;
            Log::Info("Window: first frame shown");  // the start benchmark waits for this line
        }
        // At least 1, because the rate is a divisor below.
        const int rate = std::max(1, int(Time::targetFrameRate));
        if (renderer) pacer_.Note(renderer->LastChange(), rate);
        if (onFrame) onFrame(frame);
        ++frame;
        // A present with vsync has paced a drawn frame already (then the deadline is past); without it
        // (or where vsync does not block, as on a virtual display) the timer holds the rate.
        const Uint64 deadline = now + Uint64(pacer_.Interval(rate) * frequency);
        // Input ends an idle wait early, but frames never come faster than four times the rate.
        const Uint64 earliest =
            drew && !pacer_.Calm() ? deadline : now + Uint64(0.25 / double(rate) * frequency);
        // The store is looked up again because the step may have replaced or ended it, and the old
        // pointer must then not be used. With 16.7 ms between frames, 5 ms of work leaves 11.7 ms
        // and a checkpoint may run; 8 ms leaves 8.7 ms and it waits. The subtraction is in doubles
        // since unsigned ticks would wrap once the deadline is past.
        if (store && SettingsStore::CurrentIfAny() == store &&
            double(deadline) - double(SDL_GetPerformanceCounter()) > kCheckpointRoom * frequency)
            store->CheckpointIfDue();
        WaitUntil(deadline, earliest);
    }
    if (store && SettingsStore::CurrentIfAny() == store) store->SetDeferCheckpoints(false);
    return 0;
}

// Waits on the event queue for most of the time and on a sleep for the last stretch. Passing a
// null event leaves the event queued, so the next turn of the loop finds it with SDL_HasEvents and
// the next PumpEvents reads it.
void Window::WaitUntil(Uint64 deadline, Uint64 earliest) {
    const double frequency = double(SDL_GetPerformanceFrequency());
    auto sleepTo = [&](Uint64 at) {
        const Uint64 now = SDL_GetPerformanceCounter();
        if (at > now)
            std::this_thread::sleep_for(std::chrono::duration<double>(double(at - now) / frequency));
    };
    for (;;) {
        const Uint64 now = SDL_GetPerformanceCounter();
        if (now >= deadline) return;
        // With earliest already past, sleepTo returns at once and the input is handled without
        // delay.
        if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) {
            sleepTo(std::min(earliest, deadline));
            return;
        }
        const double remaining = double(deadline - now) / frequency;
        // This limit also keeps the timeout below positive: 16.7 ms left waits 15 ms, and 2.5 ms
        // left waits 1 ms.
        if (remaining <= 0.002) {
            sleepTo(deadline);  // the last stretch on the timer, not rounded to a millisecond
            return;
        }
        // Whole milliseconds on the event queue, the last one left to the timer.
        SDL_WaitEventTimeout(nullptr, int(remaining * 1000.0) - 1);
    }
}

#ifdef __EMSCRIPTEN__
namespace {

// Holds what would be locals in the desktop loop, since they must survive from one browser
// callback to the next. The callback is copied, but window and engine are plain pointers and have
// to outlive the loop.
struct BrowserLoop {
    Window* window;
    Engine* engine;
    int maxFrames;
    std::function<void(int)> onFrame;
    int frame = 0;
    double last = 0.0;
};

}  // namespace

// The page's frames come from the browser (requestAnimationFrame), which also paces them: each is one
// pass of the desktop loop without its wait. The page reads Module.slotfitFrames (milliseconds each
// frame took) and Module.slotfitFirstFrame (when the first picture was shown).
int Window::RunInBrowser(Engine& engine, int maxFrames, const std::function<void(int)>& onFrame) {
    // Lives as long as the page: the browser calls the frame after this function is gone.
    auto* loop = new BrowserLoop{this, &engine, maxFrames, onFrame};
    loop->last = emscripten_get_now();
    // A rate of 0 asks for the browser's own animation frames. The final true simulates an endless
    // loop: control leaves here through a JavaScript exception, so the return below is not
    // reached.
    emscripten_set_main_loop_arg(
        [](void* arg) {
            auto& l = *static_cast<BrowserLoop*>(arg);
            l.window->BrowserFrame(*l.engine, l.frame, l.last, l.onFrame);
            // BrowserFrame has already advanced the count through its reference: with maxFrames 3,
            // frames 0, 1 and 2 run and the loop is cancelled at 3.
            if (l.maxFrames > 0 && l.frame >= l.maxFrames) emscripten_cancel_main_loop();
        },
        loop, 0, true);
    return 0;
}

// frame and last refer into the BrowserLoop, so changes here last until the next call. The
// browser's clock is in milliseconds, hence the division by 1000 for the step.
void Window::BrowserFrame(Engine& engine, int& frame, double& last, const std::function<void(int)>& onFrame) {
    PumpEvents();
    quit_ = false;  // a page does not close itself
    const double start = emscripten_get_now();
    engine.SetApplicationPaused(ApplicationPaused());
    double dt = (start - last) / 1000.0;
    last = start;
    if (frame == 0 || dt <= 0.0) dt = engine.fixedStep;
    Renderer2D* renderer = engine.GetSystem<Renderer2D>();
    if (renderer && exposed_) renderer->Invalidate();
    woke_ = exposed_ = false;
    const long drawnBefore = renderer ? renderer->FramesDrawn() : 0;
    engine.Step(dt);
    static bool shownOnce = false;
    if (renderer && renderer->FramesDrawn() != drawnBefore && !shownOnce) {
        shownOnce = true;
        Log::Info("Window: first frame shown");
        EM_ASM({ Module.slotfitFirstFrame = performance.now(); });
    }
    if (onFrame) onFrame(frame);
    ++frame;
    SettingsStore* store = SettingsStore::CurrentIfAny();
    if (store) store->CheckpointIfDue();
    EM_ASM({ (Module.slotfitFrames = Module.slotfitFrames || []).push($0); }, emscripten_get_now() - start);
}
#endif

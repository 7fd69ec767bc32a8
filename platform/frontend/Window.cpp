#include "platform/frontend/Window.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/render/Renderer2D.h"
#include "platform/render/Screen.h"
#include "platform/scene/Engine.h"
#include "platform/time/Time.h"

Window::~Window() {
    Close();
}

bool Window::Open(const WindowOptions& o) {
    if (window_) return true;
    // Touches arrive as touches; the synthesised mouse events would double every tap.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Errorf("Window cannot open: {}", SDL_GetError());
        return false;
    }
    ownsVideo_ = true;
    window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               std::max(1, o.width), std::max(1, o.height),
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        Log::Errorf("Window cannot open: {}", SDL_GetError());
        Close();
        return false;
    }
    Uint32 flags = SDL_RENDERER_ACCELERATED | (o.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    renderer_ = SDL_CreateRenderer(window_, -1, flags);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, 0);  // whatever the display offers
    if (!renderer_) {
        Log::Errorf("Window has no renderer: {}", SDL_GetError());
        Close();
        return false;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    Log::Infof("Window {}x{} open, renderer {}", o.width, o.height, info.name ? info.name : "?");
    quit_ = back_ = false;
    pointer_ = PointerState{};
    UpdateViewport();
    return true;
}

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

void Window::Attach(Engine& engine) {
    if (!renderer_) return;
    Renderer2D* existing = engine.GetSystem<Renderer2D>();
    if (!existing || existing->Renderer() != renderer_) engine.AddSystem<Renderer2D>(renderer_);
    engine.SetDrawingEnabled(true);
}

bool Window::TakeBack() {
    const bool b = back_;
    back_ = false;
    return b;
}

void Window::UpdateViewport() {
    int w = 0, h = 0;
    if (window_) SDL_GetWindowSize(window_, &w, &h);
    Screen::SetWindowViewport(Screen::Fit(w, h));
}

glm::vec2 Window::ToScreen(float x, float y) const {
    return Screen::WindowToScreen({x, y});
}

void Window::PumpEvents() {
    // Edges last one frame; held and position carry over.
    pointer_.down = pointer_.up = false;
    UpdateViewport();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                quit_ = true;
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) quit_ = true;
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateViewport();
                break;
            case SDL_KEYDOWN:
                if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) back_ = true;
                break;
            case SDL_MOUSEBUTTONDOWN:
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
                pointer_.position = ToScreen(e.tfinger.x * float(w), e.tfinger.y * float(h));
                pointer_.down = pointer_.held = true;
                Pointer::Press(pointer_.position.x, pointer_.position.y);
                break;
            }
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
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

int Window::Run(Engine& engine, int maxFrames, const std::function<void(int)>& onFrame) {
    if (!window_) return 1;
    if (!engine.GetSystem<Renderer2D>()) Attach(engine);
    const double frequency = double(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    int frame = 0;
    while (!quit_ && (maxFrames <= 0 || frame < maxFrames)) {
        PumpEvents();
        if (quit_) break;
        const Uint64 now = SDL_GetPerformanceCounter();
        double dt = double(now - last) / frequency;
        last = now;
        if (frame == 0 || dt <= 0.0) dt = engine.fixedStep;
        engine.Step(dt);
        if (onFrame) onFrame(frame);
        ++frame;
        // Without vsync (or under a virtual display) hold the frame rate instead of spinning.
        const double target = 1.0 / std::max(1, int(Time::targetFrameRate));
        const double spent = double(SDL_GetPerformanceCounter() - now) / frequency;
        if (spent < target) SDL_Delay(Uint32((target - spent) * 1000.0));
    }
    return 0;
}

// The desktop window: portrait, 540 x 960 by default, resizable, the frame letter-boxed inside it and
// drawn by an accelerated renderer. The event pump turns the mouse (or the first touch) into the one
// pointer, queued as presses, moves and releases (Pointer::Press/Move/Release) so that a click shorter
// than a frame still gives a down frame and an up frame; Escape (or the Android back key) becomes a
// back request, and a closed window or Ctrl+Q a quit request; F11 toggles full screen. The picture is
// drawn at the drawable size (sharp on high-DPI screens) and pointer positions map through
// PointerMapping. The window keeps its last size and place outside full screen, for the next run.
#pragma once

#include <functional>
#include <string>

#include <SDL2/SDL.h>
#include <glm/glm.hpp>

#include "platform/frontend/FramePacer.h"
#include "platform/input/Pointer.h"

class Engine;
class Renderer2D;

struct WindowOptions {
    int width = 540;
    int height = 960;
    std::string title = "Slot Fit";
    bool vsync = true;
    bool hidden = false;  // open unseen (Show() later), e.g. to place it first
};

// The window's size and place on the desktop outside full screen, and whether it is in full screen.
struct WindowGeometry {
    int x = 0, y = 0;
    int width = 540, height = 960;
    bool hasPosition = false;  // false: centred
    bool fullscreen = false;
};

class Window {
  public:
    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // False (and an error line) when there is no display or no renderer.
    bool Open(const WindowOptions& options = {});
    void Close();
    bool IsOpen() const { return window_ != nullptr; }
    void Show();

    // Restores a remembered geometry, moved wholly onto a display and no larger than it.
    void SetGeometry(const WindowGeometry& g);
    // The last geometry outside full screen, with the full screen flag as it is now. The place is the
    // frame's corner (WindowPlacement), so that SetGeometry of it puts the window back where it was.
    WindowGeometry Geometry() const;
    void SetFullscreen(bool on);
    bool IsFullscreen() const;

    // Draws `engine`'s scene into this window from now on (adds a Renderer2D and turns drawing on).
    void Attach(Engine& engine);

    // Reads every pending event; queues the pointer's changes and notes back and quit requests.
    void PumpEvents();
    bool QuitRequested() const { return quit_; }
    void RequestQuit() { quit_ = true; }
    // Whether back was pressed since the last call.
    bool TakeBack();
    // The pointer as the window's events left it (screen units).
    const PointerState& LastPointer() const { return pointer_; }
    // The application is in the background: the window minimised or hidden, or without the focus.
    // Run passes each change on to the engine (Engine::SetApplicationPaused).
    bool ApplicationPaused() const { return minimised_ || !focused_; }
    // Whether frames currently come at the drifting picture's lower rate.
    bool Calm() const { return pacer_.Calm(); }

    // Pump, step, draw until the window closes (or `maxFrames` have run when positive). Steps use the
    // real time of each frame; `onFrame` runs after each step with the frame's number. Returns 0.
    // A frame whose picture did not change is not drawn; the window then waits for the next frame's
    // time on the event queue (an event ends the wait early), finishing on a precise timer. Drawn
    // frames are paced by vsync when the renderer has it, else by the same timer. While the picture
    // only drifts by a pixel now and then, frames come at half the rate (FramePacer).
    int Run(Engine& engine, int maxFrames = -1, const std::function<void(int)>& onFrame = {});

    SDL_Window* Handle() const { return window_; }
    SDL_Renderer* Renderer() const { return renderer_; }

  private:
    // Idle seconds before the next frame in which a settings checkpoint (a few ms) may run.
    static constexpr double kCheckpointRoom = 0.010;

    glm::vec2 ToScreen(float windowX, float windowY) const;
    // False (the window closed, an error line) when not even a software renderer can be made.
    bool MakeSoftwareRenderer();
    void UpdateViewport();
    void NoteGeometry();
    // Neither full screen, minimised nor maximised: the size and place are the player's own.
    bool Windowed() const;
    // Waits until `deadline` (performance counter); an event ends the wait once `earliest` is past.
    void WaitUntil(Uint64 deadline, Uint64 earliest);
    // The browser build: the frames come from the page (Run registers them and returns).
    int RunInBrowser(Engine& engine, int maxFrames, const std::function<void(int)>& onFrame);
    void BrowserFrame(Engine& engine, int& frame, double& last, const std::function<void(int)>& onFrame);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool ownsVideo_ = false;
    bool quit_ = false;
    bool back_ = false;
    bool exposed_ = true;  // what the window shows must be drawn again
    bool woke_ = false;    // input or a window event since the last frame
    FramePacer pacer_;
    PointerState pointer_;
    SDL_FingerID finger_ = -1;  // the touch that is the pointer, -1 when none
    bool fingerDown_ = false;
    bool minimised_ = false;
    bool focused_ = true;      // until the desktop says otherwise: without a window manager it may never
    WindowGeometry windowed_;  // outside full screen
};

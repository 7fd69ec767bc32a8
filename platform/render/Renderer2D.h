// Draws the scene each frame (the engine's drawing phase): first the world renderers through the
// main camera, by sortingOrder then hierarchy order; then the registered draw passes (the UI's draws
// the root canvases). It draws into a window's accelerated renderer, or, without one, into a software
// renderer on its own ARGB8888 surface; the software output is the same byte for byte on every run.
#pragma once

#include <memory>
#include <string>

#include <SDL2/SDL.h>
#include <glm/glm.hpp>

#include "platform/render/Screen.h"
#include "platform/render/TextureCache.h"
#include "platform/scene/Engine.h"

class Renderer2D : public EngineSystem {
  public:
    // Software: a surface of `width` x `height` pixels onto which the frame is fitted.
    Renderer2D(int width, int height);
    // An existing renderer (a window's); not owned. The frame is letter-boxed into its output.
    explicit Renderer2D(SDL_Renderer* target);
    ~Renderer2D() override;
    Renderer2D(const Renderer2D&) = delete;

    void OnDraw() override { DrawFrame(); }

    // Draws the current scene of Engine::Current() now.
    void DrawFrame();
    // The last frame as PNG; false (and an error line) when it cannot be written.
    bool SavePng(const std::string& file);

    bool IsSoftware() const { return surface_ != nullptr; }
    bool Ok() const { return renderer_ != nullptr; }
    SDL_Renderer* Renderer() const { return renderer_; }
    // The software target; none for a window.
    SDL_Surface* Surface() const { return surface_; }
    glm::ivec2 OutputSize() const;
    // Where the frame sits in the output, in output pixels.
    const Screen::Viewport& FrameRect() const { return frame_; }
    // One output pixel as RGBA (0..255); black outside the output.
    glm::u8vec4 PixelAt(int x, int y) const;
    // The pixel under a screen point of the frame.
    glm::u8vec4 PixelAtScreen(const glm::vec2& screenPoint) const;

    long LastDrawCalls() const { return lastDrawCalls_; }
    TextureCache& Textures() { return *textures_; }
    // Lets go of `target` in every live renderer drawing into it (its window is closing): they stop
    // drawing and free their textures first.
    static void ReleaseTarget(SDL_Renderer* target);

    // Colour of the bars around the letter-boxed frame.
    glm::vec4 barColor{0.0f, 0.0f, 0.0f, 1.0f};

  private:
    void Release();
    void ClearSurface(SDL_Color bar, SDL_Color background);

    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool ownsRenderer_ = false;
    std::unique_ptr<TextureCache> textures_;
    Screen::Viewport frame_{};
    long lastDrawCalls_ = 0;
};

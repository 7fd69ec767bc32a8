// A picture a video player renders into and images show, found by name within the run (the video
// player and the image that shows it name the same one). Main thread only. Each new frame is a new
// raster; the one before is freed, and the renderers are told to forget it.
#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/render/Sprite.h"

class VideoTexture {
  public:
    ~VideoTexture();
    static std::shared_ptr<VideoTexture> Named(const std::string& name);

    // Takes `surface` (ARGB8888) as the current frame; none clears it.
    void SetFrame(SDL_Surface* surface);
    const Raster& Current() const { return current_; }
    // The pixel size the frame was last drawn at (what the player should decode to).
    glm::ivec2 DrawnSize() const { return drawn_; }
    void SetDrawnSize(glm::ivec2 size) { drawn_ = size; }
    uint64_t FramesSet() const { return framesSet_; }

  private:
    Raster current_;
    glm::ivec2 drawn_{0};
    uint64_t framesSet_ = 0;
};

/*
 * Keeps one texture per name in the run's state, created by whichever side asks first, and owns
 * the surface of the current frame.
 */
#include "platform/video/VideoTexture.h"

#include <SDL2/SDL.h>

#include <map>

#include "platform/run/RunState.h"

namespace {
struct VideoTextures {
    std::map<std::string, std::shared_ptr<VideoTexture>> byName;
};
}  // namespace

VideoTexture::~VideoTexture() {
    SetFrame(nullptr);
}

std::shared_ptr<VideoTexture> VideoTexture::Named(const std::string& name) {
    auto& slot = CurrentRun<VideoTextures>().byName[name];
    if (!slot) slot = std::make_shared<VideoTexture>();
    return slot;
}

void VideoTexture::SetFrame(SDL_Surface* surface) {
    if (current_.surface) SDL_FreeSurface(current_.surface);
    // Each surface gets a new serial, which is how VideoImage notices that the raster changed.
    current_ = surface ? Raster{surface, NextRasterSerial(), true} : Raster{};
    if (surface) ++framesSet_;
}

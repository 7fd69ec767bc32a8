// The browser's form: no FFmpeg there, so every file fails at once and the player ends its playback
// (the promotion cell stays blank).
#include <SDL2/SDL.h>

#include "platform/video/VideoDecoder.h"

VideoDecoder::VideoDecoder(std::string file, bool loop) : file_(std::move(file)), loop_(loop) {
    error_ = "video playback is not available in the browser build";
    failed_.store(true, std::memory_order_release);
    finished_.store(true, std::memory_order_release);
}

VideoDecoder::~VideoDecoder() = default;

void VideoDecoder::SetOutputSize(int width, int height) {
    std::lock_guard lock(mutex_);
    width_ = width;
    height_ = height;
}

SDL_Surface* VideoDecoder::TakeFrame(double) {
    return nullptr;
}

std::string VideoDecoder::Error() const {
    std::lock_guard lock(mutex_);
    return error_;
}

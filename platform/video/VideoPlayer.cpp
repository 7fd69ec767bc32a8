/*
 * Runs one decoder from Play to Stop and passes its frames to the texture. Each Update checks for
 * failure, forwards the drawn size, advances the clock and then takes the frame due. Stop clears
 * the picture but keeps the texture and the position.
 */
#include "platform/video/VideoPlayer.h"

#include "platform/content/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/time/Time.h"
#include "platform/video/VideoDecoder.h"
#include "platform/video/VideoTexture.h"

void VideoPlayer::Describe(TypeBuilder<VideoPlayer>& t) {
    t.Field("url", &VideoPlayer::url)
        .Field("isLooping", &VideoPlayer::isLooping)
        .Field("targetTexture", &VideoPlayer::targetTexture);
}
SLOTFIT_COMPONENT(VideoPlayer);

VideoPlayer::VideoPlayer() = default;
VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::Play() {
    // Stopping first clears the old texture before texture_ may be pointed at another one.
    Stop();
    if (url.empty()) return;
    texture_ = VideoTexture::Named(targetTexture);
    decoder_ = std::make_unique<VideoDecoder>(url, isLooping);
    const glm::ivec2 size = texture_->DrawnSize();
    if (size.x > 0 && size.y > 0) decoder_->SetOutputSize(size.x, size.y);
    seconds_ = 0.0;
}

void VideoPlayer::Stop() {
    decoder_.reset();
    if (texture_) texture_->SetFrame(nullptr);
}

void VideoPlayer::Update() {
    if (!decoder_) return;
    if (decoder_->Failed()) {
        // The error is copied before Stop destroys the decoder, and the callback comes last, so a
        // Play called from it is not undone here.
        const std::string error = decoder_->Error();
        Stop();
        if (errorReceived) errorReceived(error);
        return;
    }
    const glm::ivec2 size = texture_->DrawnSize();
    if (size.x > 0 && size.y > 0) decoder_->SetOutputSize(size.x, size.y);
    // The first frame shows as soon as it is there; then the clock runs.
    if (texture_->Current().surface) seconds_ += Time::unscaledDeltaTime;
    if (SDL_Surface* frame = decoder_->TakeFrame(seconds_)) texture_->SetFrame(frame);
}

void VideoPlayer::OnDestroy() {
    Stop();
}

// Plays a video file into a named VideoTexture: decoded off the main thread (VideoDecoder), a frame
// taken each frame by the playback position (unscaled time), at the size the texture was last drawn
// at. A file that cannot be played ends the playback and calls errorReceived once.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/scene/Component.h"

template <typename T>
class TypeBuilder;
class VideoDecoder;
class VideoTexture;

class VideoPlayer : public Component {
  public:
    VideoPlayer();
    ~VideoPlayer() override;

    std::string url;  // a file path
    bool isLooping = true;
    std::string targetTexture;  // the VideoTexture's name
    std::function<void(const std::string& error)> errorReceived;

    static void Describe(TypeBuilder<VideoPlayer>& t);

    void Play();
    void Stop();
    bool IsPlaying() const { return decoder_ != nullptr; }
    double Seconds() const { return seconds_; }

    void Update() override;
    void OnDestroy() override;

  private:
    std::unique_ptr<VideoDecoder> decoder_;
    std::shared_ptr<VideoTexture> texture_;
    double seconds_ = 0.0;
};

// A sound decoded into the device's format (WAV or OGG), loaded by resource path through Assets
// ("Sounds/click.wav"; without an extension .wav then .ogg is tried).
#pragma once

#include <memory>
#include <string>

struct Mix_Chunk;

class AudioClip {
  public:
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // Loads a file from disk; none and an error line when it is missing or unreadable.
    static std::shared_ptr<AudioClip> LoadFile(const std::string& file, const std::string& assetPath = "");

    std::string name;     // the file name without folder and extension
    float length = 0.0f;  // seconds

    const std::string& AssetPath() const { return assetPath_; }
    Mix_Chunk* Chunk() const { return chunk_; }
    // Bytes of decoded audio per second of sound.
    int BytesPerSecond() const { return bytesPerSecond_; }

  private:
    AudioClip() = default;

    std::string assetPath_;
    Mix_Chunk* chunk_ = nullptr;
    int bytesPerSecond_ = 0;
};

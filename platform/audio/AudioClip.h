// A sound file (WAV or OGG), loaded by resource path through Assets ("Sounds/click.wav"; without an
// extension .wav then .ogg is tried). Loading only checks the file and learns its length (a plain
// WAV's from its header, others from their decoder without decoding the samples). The samples are
// decoded into the device's format the first time the clip is played as a whole (Chunk), or read from
// the file as they play (OpenStream, music); neither happens on the silent driver.
#pragma once

#include <memory>
#include <string>

struct Mix_Chunk;
struct _Mix_Music;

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
    // The decoded sound (decoded now on first use); none and an error line, once, when it cannot be.
    Mix_Chunk* Chunk() const;
    bool Decoded() const { return chunk_ != nullptr; }
    // A reader that decodes the file as it plays, for the device's music stream; the caller frees it
    // with Mix_FreeMusic. None and an error line when the file cannot be streamed.
    _Mix_Music* OpenStream() const;
    // Bytes of decoded audio per second of sound.
    int BytesPerSecond() const;

  private:
    AudioClip() = default;
    bool Decode() const;

    std::string assetPath_;
    std::string file_;
    mutable Mix_Chunk* chunk_ = nullptr;
    mutable bool failed_ = false;
    mutable int bytesPerSecond_ = 0;
};

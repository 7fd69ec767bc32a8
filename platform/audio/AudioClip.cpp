#include "platform/audio/AudioClip.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>

#include <SDL2/SDL_mixer.h>

#include "platform/audio/AudioDevice.h"
#include "platform/content/Assets.h"
#include "platform/content/Resources.h"
#include "platform/log/Log.h"

namespace {

std::shared_ptr<AudioClip> LoadAsset(const std::string& path) {
    std::string file = Resources::FindFile(path, ".wav");
    if (file.empty() && std::filesystem::path(path).extension().empty())
        file = Resources::FindFile(path, ".ogg");
    if (file.empty()) {
        Log::Errorf("AudioClip not found: {}", path);
        return nullptr;
    }
    return AudioClip::LoadFile(file, path);
}

[[maybe_unused]] const bool registered = (Assets::RegisterLoader<AudioClip>(&LoadAsset), true);

}  // namespace

AudioClip::~AudioClip() {
    if (chunk_) Mix_FreeChunk(chunk_);
}

namespace {

uint32_t Le32(const unsigned char* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// Seconds of a PCM WAV file from its header; none when it is not one (it is then decoded to know).
std::optional<float> WavLength(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char riff[12];
    if (!in.read(reinterpret_cast<char*>(riff), 12) || std::memcmp(riff, "RIFF", 4) != 0 ||
        std::memcmp(riff + 8, "WAVE", 4) != 0)
        return std::nullopt;
    uint32_t byteRate = 0;
    uint16_t format = 0;
    for (unsigned char head[8]; in.read(reinterpret_cast<char*>(head), 8);) {
        const uint32_t size = Le32(head + 4);
        if (std::memcmp(head, "fmt ", 4) == 0 && size >= 16) {
            unsigned char fmt[16];
            if (!in.read(reinterpret_cast<char*>(fmt), 16)) return std::nullopt;
            format = uint16_t(fmt[0] | fmt[1] << 8);
            byteRate = Le32(fmt + 8);
            in.seekg(std::streamoff(size - 16 + (size & 1)), std::ios::cur);
        } else if (std::memcmp(head, "data", 4) == 0) {
            if (format != 1 || byteRate == 0) return std::nullopt;  // only plain PCM is read so
            return float(double(size) / byteRate);
        } else {
            in.seekg(std::streamoff(size + (size & 1)), std::ios::cur);
        }
    }
    return std::nullopt;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::string& file, const std::string& assetPath) {
    const std::string label = assetPath.empty() ? file : assetPath;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        Log::Errorf("AudioClip not found: {}", label);
        return nullptr;
    }
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->file_ = file;
    clip->assetPath_ = assetPath;
    clip->name = std::filesystem::path(file).stem().string();
    if (const auto seconds = WavLength(file)) {
        clip->length = *seconds;
        return clip;
    }
    // Not a plain WAV: its length is known only by decoding it.
    if (!clip->Decode()) return nullptr;
    return clip;
}

Mix_Chunk* AudioClip::Chunk() const {
    if (!chunk_ && !failed_) Decode();
    return chunk_;
}

int AudioClip::BytesPerSecond() const {
    Chunk();
    return bytesPerSecond_;
}

bool AudioClip::Decode() const {
    const std::string label = assetPath_.empty() ? file_ : assetPath_;
    // Decoding converts to the device's format, so the device must be open first.
    if (!AudioDevice::Open()) {
        Log::Errorf("AudioClip {} not loaded: no audio device", label);
        failed_ = true;
        return false;
    }
    // The stream is closed here, not by SDL_mixer: on a file it cannot decode it would leave it open.
    SDL_RWops* stream = SDL_RWFromFile(file_.c_str(), "rb");
    Mix_Chunk* chunk = stream ? Mix_LoadWAV_RW(stream, 0) : nullptr;
    if (stream) SDL_RWclose(stream);
    if (!chunk) {
        Log::Errorf("AudioClip {} could not be read: {}", label, Mix_GetError());
        failed_ = true;
        return false;
    }
    chunk_ = chunk;
    const int frameBytes = int(SDL_AUDIO_BITSIZE(AudioDevice::Format()) / 8) * AudioDevice::OutputChannels();
    bytesPerSecond_ = frameBytes * AudioDevice::Frequency();
    const_cast<AudioClip*>(this)->length =
        bytesPerSecond_ > 0 ? float(double(chunk->alen) / bytesPerSecond_) : 0.0f;
    return true;
}

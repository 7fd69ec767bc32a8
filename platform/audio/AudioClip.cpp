#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>

#include <SDL2/SDL.h>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/Mixer.h"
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
    if (chunk_) Mixer::Api().FreeChunk(chunk_);
}

namespace {

uint32_t Le32(const unsigned char* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

uint16_t Le16(const unsigned char* p) {
    return uint16_t(p[0] | p[1] << 8);
}

// Seconds of a plain PCM WAV file (8 or 16 bits, 1 to 8 channels) from its header, counting only the
// samples the file really holds, as the decoder does; none for anything else, which is then asked
// of its decoder.
std::optional<float> WavLength(const std::string& file) {
    std::error_code ec;
    const auto fileSize = std::filesystem::file_size(file, ec);
    if (ec) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    unsigned char riff[12];
    if (!in.read(reinterpret_cast<char*>(riff), 12) || std::memcmp(riff, "RIFF", 4) != 0 ||
        std::memcmp(riff + 8, "WAVE", 4) != 0)
        return std::nullopt;
    uint32_t rate = 0;
    uint32_t blockAlign = 0;
    bool plain = false;
    for (unsigned char head[8]; in.read(reinterpret_cast<char*>(head), 8);) {
        const uint32_t size = Le32(head + 4);
        if (std::memcmp(head, "fmt ", 4) == 0 && size >= 16) {
            unsigned char fmt[16];
            if (!in.read(reinterpret_cast<char*>(fmt), 16)) return std::nullopt;
            const uint16_t format = Le16(fmt);
            const uint16_t channels = Le16(fmt + 2);
            const uint16_t bits = Le16(fmt + 14);
            rate = Le32(fmt + 4);
            blockAlign = Le16(fmt + 12);
            plain = format == 1 && channels >= 1 && channels <= 8 && (bits == 8 || bits == 16) && rate > 0 &&
                    blockAlign == channels * bits / 8u;
            in.seekg(std::streamoff(size - 16 + (size & 1)), std::ios::cur);
        } else if (std::memcmp(head, "data", 4) == 0) {
            if (!plain) return std::nullopt;
            const auto offset = std::uintmax_t(in.tellg());
            const std::uintmax_t held =
                std::min<std::uintmax_t>(size, fileSize > offset ? fileSize - offset : 0);
            const std::uintmax_t frames = held / blockAlign;
            if (frames == 0) return std::nullopt;  // nothing to play: let the decoder judge it
            return float(double(frames) / rate);
        } else {
            in.seekg(std::streamoff(size + (size & 1)), std::ios::cur);
        }
    }
    return std::nullopt;
}

// A stream of `file` from SDL_mixer's music decoders; the device must be open.
Mix_Music* LoadStream(const std::string& file) {
    SDL_RWops* stream = SDL_RWFromFile(file.c_str(), "rb");
    return stream ? Mixer::Api().LoadMUS_RW(stream, 1) : nullptr;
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
    // Other files: their decoder knows the length without decoding the samples.
    if (AudioDevice::OpenDecoder()) {
        if (Mix_Music* music = LoadStream(file)) {
            const double seconds = Mixer::Api().MusicDuration(music);
            Mixer::Api().FreeMusic(music);
            if (seconds > 0.0) {
                clip->length = float(seconds);
                return clip;
            }
        }
    }
    // Else only decoding tells (and reports what is wrong with the file).
    if (!clip->Decode()) return nullptr;
    if (AudioDevice::IsSilent()) {
        Mixer::Api().FreeChunk(clip->chunk_);  // the length is all the silent driver needs
        clip->chunk_ = nullptr;
    }
    return clip;
}

Mix_Chunk* AudioClip::Chunk() const {
    if (!chunk_ && !failed_) Decode();
    return chunk_;
}

Mix_Music* AudioClip::OpenStream() const {
    const std::string label = assetPath_.empty() ? file_ : assetPath_;
    if (!AudioDevice::Open()) {
        Log::Errorf("AudioClip {} not streamed: no audio device", label);
        return nullptr;
    }
    Mix_Music* music = LoadStream(file_);
    if (!music) Log::Errorf("AudioClip {} could not be streamed: {}", label, SDL_GetError());
    return music;
}

int AudioClip::BytesPerSecond() const {
    Chunk();
    return bytesPerSecond_;
}

bool AudioClip::Decode() const {
    const std::string label = assetPath_.empty() ? file_ : assetPath_;
    // Decoding converts to the device's format, so the device must be open first.
    if (!AudioDevice::OpenDecoder()) {
        Log::Errorf("AudioClip {} not loaded: no audio device", label);
        failed_ = true;
        return false;
    }
    // The stream is closed here, not by SDL_mixer: on a file it cannot decode it would leave it open.
    SDL_RWops* stream = SDL_RWFromFile(file_.c_str(), "rb");
    Mix_Chunk* chunk = stream ? Mixer::Api().LoadWAV_RW(stream, 0) : nullptr;
    if (stream) SDL_RWclose(stream);
    if (!chunk) {
        Log::Errorf("AudioClip {} could not be read: {}", label, SDL_GetError());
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

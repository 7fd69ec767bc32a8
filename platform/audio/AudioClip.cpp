#include "platform/audio/AudioClip.h"

#include <filesystem>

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

std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::string& file, const std::string& assetPath) {
    const std::string label = assetPath.empty() ? file : assetPath;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        Log::Errorf("AudioClip not found: {}", label);
        return nullptr;
    }
    // Decoding converts to the device's format, so the device must be open first.
    if (!AudioDevice::Open()) {
        Log::Errorf("AudioClip {} not loaded: no audio device", label);
        return nullptr;
    }
    // The stream is closed here, not by SDL_mixer: on a file it cannot decode it would leave it open.
    SDL_RWops* stream = SDL_RWFromFile(file.c_str(), "rb");
    Mix_Chunk* chunk = stream ? Mix_LoadWAV_RW(stream, 0) : nullptr;
    if (stream) SDL_RWclose(stream);
    if (!chunk) {
        Log::Errorf("AudioClip {} could not be read: {}", label, Mix_GetError());
        return nullptr;
    }
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->chunk_ = chunk;
    clip->assetPath_ = assetPath;
    clip->name = std::filesystem::path(file).stem().string();
    const int frameBytes = int(SDL_AUDIO_BITSIZE(AudioDevice::Format()) / 8) * AudioDevice::OutputChannels();
    clip->bytesPerSecond_ = frameBytes * AudioDevice::Frequency();
    clip->length = clip->bytesPerSecond_ > 0 ? float(double(chunk->alen) / clip->bytesPerSecond_) : 0.0f;
    return clip;
}

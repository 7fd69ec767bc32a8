#include "platform/audio/Mixer.h"

#include <SDL2/SDL_loadso.h>

#include "platform/log/Log.h"

namespace {

constexpr const char* kLibrary = "libSDL2_mixer-2.0.so.0";

struct Loaded {
    bool tried = false;
    bool ok = false;
    MixerApi api{};
};

Loaded& State() {
    static Loaded s;
    return s;
}

template <typename F>
bool Find(void* library, const char* name, F& out) {
    out = reinterpret_cast<F>(SDL_LoadFunction(library, name));
    if (out) return true;
    Log::Errorf("Audio: {} has no {}: {}", kLibrary, name, SDL_GetError());
    return false;
}

}  // namespace

const MixerApi* Mixer::Load() {
    Loaded& s = State();
    if (s.tried) return s.ok ? &s.api : nullptr;
    s.tried = true;
    // Kept loaded for the rest of the run: clips and the device hold its objects until exit.
    void* library = SDL_LoadObject(kLibrary);
    if (!library) {
        Log::Errorf("Audio: {} could not be loaded: {}", kLibrary, SDL_GetError());
        return nullptr;
    }
    MixerApi& a = s.api;
    s.ok =
        Find(library, "Mix_OpenAudio", a.OpenAudio) && Find(library, "Mix_CloseAudio", a.CloseAudio) &&
        Find(library, "Mix_Init", a.Init) && Find(library, "Mix_QuerySpec", a.QuerySpec) &&
        Find(library, "Mix_AllocateChannels", a.AllocateChannels) &&
        Find(library, "Mix_LoadWAV_RW", a.LoadWAV_RW) &&
        Find(library, "Mix_QuickLoad_RAW", a.QuickLoad_RAW) && Find(library, "Mix_FreeChunk", a.FreeChunk) &&
        Find(library, "Mix_LoadMUS_RW", a.LoadMUS_RW) &&
        Find(library, "Mix_MusicDuration", a.MusicDuration) && Find(library, "Mix_FreeMusic", a.FreeMusic) &&
        Find(library, "Mix_PlayChannelTimed", a.PlayChannelTimed) &&
        Find(library, "Mix_HaltChannel", a.HaltChannel) && Find(library, "Mix_Pause", a.Pause) &&
        Find(library, "Mix_Resume", a.Resume) && Find(library, "Mix_Playing", a.Playing) &&
        Find(library, "Mix_Volume", a.Volume) && Find(library, "Mix_FadeInMusicPos", a.FadeInMusicPos) &&
        Find(library, "Mix_HaltMusic", a.HaltMusic) && Find(library, "Mix_PauseMusic", a.PauseMusic) &&
        Find(library, "Mix_ResumeMusic", a.ResumeMusic) && Find(library, "Mix_PausedMusic", a.PausedMusic) &&
        Find(library, "Mix_PlayingMusic", a.PlayingMusic) && Find(library, "Mix_VolumeMusic", a.VolumeMusic);
    return s.ok ? &s.api : nullptr;
}

const MixerApi& Mixer::Api() {
    return State().api;
}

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

// Every function the audio classes use, by its name without the Mix_ prefix.
// clang-format off
#define SLOTFIT_MIXER_FUNCTIONS(X)                                                                        \
    X(OpenAudio) X(CloseAudio) X(Init) X(QuerySpec) X(AllocateChannels) X(LoadWAV_RW) X(QuickLoad_RAW)   \
    X(FreeChunk) X(LoadMUS_RW) X(MusicDuration) X(FreeMusic) X(PlayChannelTimed) X(HaltChannel) X(Pause) \
    X(Resume) X(Playing) X(Volume) X(FadeInMusicPos) X(HaltMusic) X(PauseMusic) X(ResumeMusic)           \
    X(PausedMusic) X(PlayingMusic) X(VolumeMusic)
// clang-format on

const MixerApi* Mixer::Load() {
    Loaded& s = State();
    if (s.tried) return s.ok ? &s.api : nullptr;
    s.tried = true;
    MixerApi& a = s.api;
#ifdef __EMSCRIPTEN__
    // The browser build has no shared libraries: SDL_mixer is linked into the program.
#define SLOTFIT_TAKE(name) a.name = &::Mix_##name;
    SLOTFIT_MIXER_FUNCTIONS(SLOTFIT_TAKE)
#undef SLOTFIT_TAKE
    s.ok = true;
#else
    // Kept loaded for the rest of the run: clips and the device hold its objects until exit.
    void* library = SDL_LoadObject(kLibrary);
    if (!library) {
        Log::Errorf("Audio: {} could not be loaded: {}", kLibrary, SDL_GetError());
        return nullptr;
    }
#define SLOTFIT_FIND(name) &&Find(library, "Mix_" #name, a.name)
    s.ok = true SLOTFIT_MIXER_FUNCTIONS(SLOTFIT_FIND);
#undef SLOTFIT_FIND
#endif
    return s.ok ? &s.api : nullptr;
}

const MixerApi& Mixer::Api() {
    return State().api;
}

// SDL_mixer, loaded when audio is first really needed instead of with the program: a run on the
// silent driver never maps it, nor the dozen decoder and synthesiser libraries it brings (about 3 MB
// of a headless run's memory). Only the functions the audio classes use are looked up.
#pragma once

#include <SDL2/SDL_mixer.h>

struct MixerApi {
    decltype(&::Mix_OpenAudio) OpenAudio;
    decltype(&::Mix_CloseAudio) CloseAudio;
    decltype(&::Mix_Init) Init;
    decltype(&::Mix_QuerySpec) QuerySpec;
    decltype(&::Mix_AllocateChannels) AllocateChannels;
    decltype(&::Mix_LoadWAV_RW) LoadWAV_RW;
    decltype(&::Mix_QuickLoad_RAW) QuickLoad_RAW;
    decltype(&::Mix_FreeChunk) FreeChunk;
    decltype(&::Mix_LoadMUS_RW) LoadMUS_RW;
    decltype(&::Mix_MusicDuration) MusicDuration;
    decltype(&::Mix_FreeMusic) FreeMusic;
    decltype(&::Mix_PlayChannelTimed) PlayChannelTimed;
    decltype(&::Mix_HaltChannel) HaltChannel;
    decltype(&::Mix_Pause) Pause;
    decltype(&::Mix_Resume) Resume;
    decltype(&::Mix_Playing) Playing;
    decltype(&::Mix_Volume) Volume;
    decltype(&::Mix_FadeInMusicPos) FadeInMusicPos;
    decltype(&::Mix_HaltMusic) HaltMusic;
    decltype(&::Mix_PauseMusic) PauseMusic;
    decltype(&::Mix_ResumeMusic) ResumeMusic;
    decltype(&::Mix_PausedMusic) PausedMusic;
    decltype(&::Mix_PlayingMusic) PlayingMusic;
    decltype(&::Mix_VolumeMusic) VolumeMusic;
};

class Mixer {
  public:
    // Loads the library on first call; none, with an error line once, when it is missing or lacks a
    // function.
    static const MixerApi* Load();
    // The loaded functions; only after Load succeeded.
    static const MixerApi& Api();
};

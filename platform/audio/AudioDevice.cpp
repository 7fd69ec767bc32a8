#include "platform/audio/AudioDevice.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include "platform/log/Log.h"

namespace {

constexpr int kFirstChannels = 32;
constexpr int kMaxChannels = 256;

struct DeviceData {
    bool open = false;
    bool failed = false;  // no driver at all: do not retry every call
    bool preferSilent = false;
    bool silent = false;
    std::string forced;  // a driver named by ForceDriver
    int frequency = 0;
    uint16_t format = 0;
    int channels = 0;
    std::vector<bool> used;
    const void* musicOwner = nullptr;
};

DeviceData& Data() {
    static DeviceData d;
    return d;
}

bool TryOpen() {
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) == 0) return true;
    return false;
}

}  // namespace

bool AudioDevice::Open() {
    DeviceData& d = Data();
    if (d.open) return true;
    if (d.failed) return false;
    const char* env = std::getenv("SDL_AUDIODRIVER");
    const bool forced = env && *env;
    if (!d.forced.empty())
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, d.forced.c_str(), SDL_HINT_OVERRIDE);
    else if (d.preferSilent && !forced)
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    bool ok = TryOpen();
    if (!ok) {
        const std::string why = Mix_GetError();
        // Machines without sound hardware: start the audio subsystem again on the silent driver.
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        ok = TryOpen();
        if (ok)
            Log::Infof("Audio: no sound device ({}); playing on the silent driver", why);
        else
            Log::Errorf("Audio: no audio driver could be opened: {}", Mix_GetError());
    }
    if (!ok) {
        d.failed = true;
        return false;
    }
    Mix_Init(MIX_INIT_OGG);
    Mix_QuerySpec(&d.frequency, &d.format, &d.channels);
    Mix_AllocateChannels(kFirstChannels);
    d.used.assign(kFirstChannels, false);
    const char* driver = SDL_GetCurrentAudioDriver();
    d.silent = driver && std::string(driver) == "dummy";
    d.open = true;
    return true;
}

void AudioDevice::ForceDriver(const std::string& driver) {
    DeviceData& d = Data();
    d.forced = driver;
    if (driver.empty()) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
}

void AudioDevice::Close() {
    DeviceData& d = Data();
    if (d.open) {
        Mix_HaltMusic();
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    const bool preferSilent = d.preferSilent;
    std::string forced = std::move(d.forced);
    d = DeviceData();
    d.preferSilent = preferSilent;
    d.forced = std::move(forced);
}

bool AudioDevice::IsSilent() {
    return Data().open && Data().silent;
}

bool AudioDevice::IsOpen() {
    return Data().open;
}

void AudioDevice::PreferSilent(bool silent) {
    Data().preferSilent = silent;
}

const char* AudioDevice::DriverName() {
    if (!Data().open) return "";
    const char* n = SDL_GetCurrentAudioDriver();
    return n ? n : "";
}

int AudioDevice::Frequency() {
    return Data().frequency;
}
uint16_t AudioDevice::Format() {
    return Data().format;
}
int AudioDevice::OutputChannels() {
    return Data().channels;
}

int AudioDevice::AcquireChannel() {
    if (!Open()) return -1;
    DeviceData& d = Data();
    for (size_t i = 0; i < d.used.size(); ++i)
        if (!d.used[i]) {
            d.used[i] = true;
            return int(i);
        }
    if (int(d.used.size()) >= kMaxChannels) {
        Log::Warningf("Audio: all {} channels are busy; a sound is dropped", kMaxChannels);
        return -1;
    }
    const int first = int(d.used.size());
    const int grown = std::min(kMaxChannels, first * 2);
    Mix_AllocateChannels(grown);
    d.used.resize(size_t(grown), false);
    d.used[size_t(first)] = true;
    return first;
}

void AudioDevice::ReleaseChannel(int channel) {
    DeviceData& d = Data();
    if (channel < 0 || channel >= int(d.used.size())) return;
    Mix_HaltChannel(channel);
    d.used[size_t(channel)] = false;
}

int AudioDevice::ChannelsInUse() {
    int n = 0;
    for (bool u : Data().used) n += u ? 1 : 0;
    return n;
}

bool AudioDevice::ClaimMusic(const void* owner) {
    DeviceData& d = Data();
    if (d.musicOwner && d.musicOwner != owner) return false;
    d.musicOwner = owner;
    return true;
}

void AudioDevice::ReleaseMusic(const void* owner) {
    DeviceData& d = Data();
    if (d.musicOwner == owner) d.musicOwner = nullptr;
}

const void* AudioDevice::MusicOwner() {
    return Data().musicOwner;
}

/*
 * Keeps the state of the sound output in one process-wide record and settles on first use whether
 * a real driver or the silent one carries it. Opening tries SDL_mixer and falls back to silence,
 * so channels can be handed out either way. A silent device can later gain a mixer on SDL's dummy
 * driver, for decoding alone. Channels and the music stream are claimed and released by their
 * holders, and Close forgets both, so holders must have let go before it.
 */
#include "platform/audio/AudioDevice.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include <SDL2/SDL.h>

#include "platform/audio/Mixer.h"
#include "platform/log/Log.h"

namespace {

constexpr int kFirstChannels = 32;
constexpr int kMaxChannels = 256;

struct DeviceData {
    bool open = false;
    bool preferSilent = false;
    bool silent = false;     // nothing is heard: voices are kept on the clock alone
    bool mixerOpen = false;  // SDL_mixer is open on a driver (on a silent device: SDL's dummy one)
    std::string forced;      // a driver named by ForceDriver
    int frequency = 0;
    uint16_t format = 0;
    int channels = 0;
    // The index is the mixer's channel number, true while held. The size is also the number of
    // channels the mixer is told to allocate.
    std::vector<bool> used;
    const void* musicOwner = nullptr;
};

DeviceData& Data() {
    static DeviceData d;
    return d;
}

// The driver SDL would pick is the silent one.
bool WantsSilent(const DeviceData& d) {
    // A forced driver outranks the environment, which outranks preferSilent: with "disk" forced,
    // SDL_AUDIODRIVER=dummy is ignored.
    if (!d.forced.empty()) return d.forced == "dummy";
    const char* env = std::getenv("SDL_AUDIODRIVER");
    if (env && *env) return std::string(env) == "dummy";
    return d.preferSilent;
}

bool OpenMixer(DeviceData& d, const char* driver) {
    const MixerApi* mix = Mixer::Load();
    if (!mix) return false;
    if (driver) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
    if (mix->OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) return false;
    mix->Init(MIX_INIT_OGG);
    mix->QuerySpec(&d.frequency, &d.format, &d.channels);
    // A silent device may have grown its pool before the mixer opens, so the size is kept: with 64
    // entries the mixer gets 64 channels and numbers already handed out stay valid.
    if (d.used.empty()) d.used.assign(kFirstChannels, false);
    mix->AllocateChannels(int(d.used.size()));
    d.mixerOpen = true;
    return true;
}

void CloseMixer(DeviceData& d) {
    if (!d.mixerOpen) return;
    const MixerApi& mix = Mixer::Api();
    mix.HaltMusic();
    mix.HaltChannel(-1);
    mix.CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    d.mixerOpen = false;
}

void OpenSilent(DeviceData& d) {
    d.silent = true;
    // What the mixer would report for the dummy driver.
    d.frequency = MIX_DEFAULT_FREQUENCY;
    d.format = MIX_DEFAULT_FORMAT;
    d.channels = 2;
    if (d.used.empty()) d.used.assign(kFirstChannels, false);
}

}  // namespace

bool AudioDevice::Open() {
    DeviceData& d = Data();
    if (d.open) return true;
    // Set before the attempt, since each path below ends open, on the silent driver at worst.
    d.open = true;
    if (WantsSilent(d)) {
        OpenSilent(d);
        return true;
    }
    if (!d.forced.empty()) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, d.forced.c_str(), SDL_HINT_OVERRIDE);
    if (OpenMixer(d, nullptr)) return true;
    // Machines without sound hardware (or without the mixer library) play on the silent driver.
    const std::string why = SDL_GetError();
    CloseMixer(d);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    Log::Infof("Audio: no sound device ({}); playing on the silent driver", why);
    OpenSilent(d);
    return true;
}

bool AudioDevice::OpenDecoder() {
    if (!Open()) return false;
    DeviceData& d = Data();
    // When the mixer opens below for a silent device, the silent flag stays set, so sources still
    // keep their voices on the clock alone.
    if (d.mixerOpen) return true;
    // A silent device still decodes when asked to: on SDL's silent driver, so nothing plays.
    if (OpenMixer(d, "dummy")) return true;
    Log::Errorf("Audio: the decoder could not be opened: {}", SDL_GetError());
    CloseMixer(d);
    return false;
}

bool AudioDevice::IsOpen() {
    return Data().open;
}

void AudioDevice::PreferSilent(bool silent) {
    Data().preferSilent = silent;
}

void AudioDevice::ForceDriver(const std::string& driver) {
    DeviceData& d = Data();
    d.forced = driver;
    // The hint was set with override priority and would otherwise go on beating the environment.
    if (driver.empty()) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
}

void AudioDevice::Close() {
    DeviceData& d = Data();
    CloseMixer(d);
    // Both driver choices outlive the reset, so the next Open follows them again.
    const bool preferSilent = d.preferSilent;
    std::string forced = std::move(d.forced);
    d = DeviceData();
    d.preferSilent = preferSilent;
    d.forced = std::move(forced);
}

const char* AudioDevice::DriverName() {
    const DeviceData& d = Data();
    if (!d.open) return "";
    if (d.silent) return "dummy";
    const char* n = SDL_GetCurrentAudioDriver();
    return n ? n : "";
}

bool AudioDevice::IsSilent() {
    return Data().open && Data().silent;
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
    // A full pool doubles up to the limit: with 32 busy it grows to 64 and channel 32 is returned.
    const int first = int(d.used.size());
    const int grown = std::min(kMaxChannels, first * 2);
    if (d.mixerOpen) Mixer::Api().AllocateChannels(grown);
    d.used.resize(size_t(grown), false);
    d.used[size_t(first)] = true;
    return first;
}

void AudioDevice::ReleaseChannel(int channel) {
    DeviceData& d = Data();
    if (channel < 0 || channel >= int(d.used.size())) return;
    // Halted before it is marked free, so the next holder does not inherit a sound. A voice
    // without a channel passes -1 and is turned away above.
    if (d.mixerOpen) Mixer::Api().HaltChannel(channel);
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
    // A release by anyone but the holder changes nothing, so a late one cannot take the stream
    // from its new owner.
    if (d.musicOwner == owner) d.musicOwner = nullptr;
}

const void* AudioDevice::MusicOwner() {
    return Data().musicOwner;
}

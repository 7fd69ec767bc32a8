/*
 * Runs each sound as a voice whose position is the unscaled game time minus its start, while the
 * mixer merely follows along. Play and PlayOneShot create voices, StartVoice puts them on the
 * music stream or a mixer channel, and Tick retires them once their clip's length has passed.
 * Queries and seeks call Tick first, so their answers do not wait for the end of the frame.
 * Pausing freezes the clock for the whole source, main clip and one-shots alike. A voice frees
 * nothing by itself, so it must go through EndVoice before it is dropped.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include <SDL2/SDL.h>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/Mixer.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Time.h"

SLOTFIT_COMPONENT(AudioSource);

namespace {

double Now() {
    return ::Time::unscaledTime;
}

// Float sums of frame steps land a hair short of a clip's length; this much counts as the end.
constexpr double kEndSlack = 1e-6;

}  // namespace

AudioSource::~AudioSource() {
    Stop();
    if (system_) system_->Remove(this);
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
    if (system_) system_->Remove(this);
}

bool AudioSource::CanPlay(const char* what) {
    if (IsActiveAndEnabled()) return true;
    Log::Warningf("AudioSource.{} on {}: the source is disabled or its object inactive", what,
                  sceneObject() ? sceneObject()->Path() : "?");
    return false;
}

void AudioSource::Join() {
    // Joining happens on playing, not on enabling, so a source that has played nothing costs no
    // tick. OnDisable leaves the system and the next Play joins again.
    if (system_ || !sceneObject()) return;
    AudioSystem::Ensure(*sceneObject()->GetScene()->GetEngine()).Add(this);
}

void AudioSource::Play() {
    if (!CanPlay("Play")) return;
    if (!clip) {
        Log::Warningf("AudioSource.Play on {}: no clip", sceneObject()->Path());
        return;
    }
    // Must come before the new voice exists: with paused_ still set, its elapsed time would be
    // read from a pausedAt it never got. Paused one-shots resume here too.
    UnPause();
    // The old voice gives up the music stream first, or the claim below would be refused on a
    // restart.
    if (main_) EndVoice(*main_);
    main_ = std::make_unique<Voice>();
    main_->clip = clip;
    main_->loop = loop;
    main_->start = Now();
    // The claim is keyed by the voice's address, which stays put because main_ is on the heap.
    // One-shots move around in their vector and never stream.
    main_->streamed = stream && AudioDevice::ClaimMusic(main_.get());
    StartVoice(*main_, 0.0);
    Join();
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
    if (!CanPlay("PlayOneShot")) return;
    if (!oneShot) {
        Log::Warningf("AudioSource.PlayOneShot on {}: no clip", sceneObject()->Path());
        return;
    }
    Voice v;
    v.clip = oneShot;
    v.scale = volumeScale;
    v.start = Now();
    StartVoice(v, 0.0);
    if (paused_) {
        if (v.live) Mixer::Api().Pause(v.channel);
        // Position 0 is frozen at once, so UnPause shifts the start and the clip plays its full
        // length from then on.
        v.pausedAt = v.start;
    }
    oneShots_.push_back(std::move(v));
    Join();
}

void AudioSource::Stop() {
    if (main_) EndVoice(*main_);
    main_.reset();
    for (Voice& v : oneShots_) EndVoice(v);
    oneShots_.clear();
    paused_ = false;
}

void AudioSource::Pause() {
    if (paused_) return;
    Tick();  // what ended before the pause must not be frozen as playing
    paused_ = true;
    const double now = Now();
    auto pause = [now](Voice& v) {
        v.pausedAt = now;
        if (v.music) Mixer::Api().PauseMusic();
        if (v.live) Mixer::Api().Pause(v.channel);
    };
    if (main_) pause(*main_);
    for (Voice& v : oneShots_) pause(v);
}

void AudioSource::UnPause() {
    if (!paused_) return;
    paused_ = false;
    const double now = Now();
    auto resume = [now](Voice& v) {
        // Moves the start by the length of the pause: started at 10, paused at 12 and resumed at
        // 20, it becomes 18 and the position is still 2.
        v.start += now - v.pausedAt;
        if (v.music) Mixer::Api().ResumeMusic();
        if (v.live) Mixer::Api().Resume(v.channel);
    };
    if (main_) resume(*main_);
    for (Voice& v : oneShots_) resume(v);
}

bool AudioSource::IsPlaying() {
    Tick();
    return !paused_ && (main_ || !oneShots_.empty());
}

float AudioSource::Time() {
    Tick();
    if (!main_) return 0.0f;
    const double t = Elapsed(*main_);
    const double len = main_->clip->length;
    // A looping clip of 3 seconds that has run for 7.5 is at 1.5; a non-looping one stops at its
    // length.
    return float(main_->loop && len > 0.0 ? std::fmod(t, len) : std::min(t, len));
}

void AudioSource::SetTime(float seconds) {
    Tick();
    if (!main_) return;
    const double len = main_->clip->length;
    const double t = std::clamp(double(seconds), 0.0, std::max(0.0, len));
    // Seeking restarts the device channel from that point of the clip.
    const double anchor = paused_ ? main_->pausedAt : Now();
    // Back-dates the start so that the elapsed time equals the target: seeking to 4 at time 100
    // gives 96. While paused, the pause time stands in for now.
    main_->start = anchor - t;
    StartVoice(*main_, t);
    // StartVoice always starts the sound running, so a paused source has to be paused again on the
    // device.
    if (paused_ && main_->music) Mixer::Api().PauseMusic();
    if (paused_ && main_->live) Mixer::Api().Pause(main_->channel);
}

std::vector<std::shared_ptr<AudioClip>> AudioSource::PlayingOneShots() {
    Tick();
    std::vector<std::shared_ptr<AudioClip>> out;
    for (const Voice& v : oneShots_) out.push_back(v.clip);
    return out;
}

void AudioSource::Tick() {
    if (main_ && Finished(*main_)) {
        EndVoice(*main_);
        main_.reset();
    }
    for (auto it = oneShots_.begin(); it != oneShots_.end();) {
        if (Finished(*it)) {
            EndVoice(*it);
            it = oneShots_.erase(it);
        } else {
            ApplyVolume(*it);
            ++it;
        }
    }
    if (!main_) return;
    ApplyVolume(*main_);
    // A looping clip restarted from a seek plays its tail once, then loops whole again.
    if (main_->tail && main_->live && !paused_ && !Mixer::Api().Playing(main_->channel)) {
        Mixer::Api().FreeChunk(main_->tail);
        main_->tail = nullptr;
        Mixer::Api().PlayChannelTimed(main_->channel, main_->clip->Chunk(), main_->loop ? -1 : 0, -1);
    }
}

double AudioSource::Elapsed(const Voice& v) const {
    return (paused_ ? v.pausedAt : Now()) - v.start;
}

bool AudioSource::Finished(const Voice& v) const {
    // A loop ends only through Stop or a new Play. A clip of length 0 counts as finished at its
    // first tick.
    if (v.loop) return false;
    return Elapsed(v) >= double(v.clip->length) - kEndSlack;
}

bool AudioSource::StartVoice(Voice& v, double offset) {
    if (v.streamed) {
        if (StartStream(v, offset)) return true;
        // Not streamable: decoded whole like any other clip.
        AudioDevice::ReleaseMusic(&v);
        v.streamed = false;
    }
    // A seek keeps the channel the voice already has. If none is free the voice stays silent but
    // still runs its time on the clock.
    if (v.channel < 0) v.channel = AudioDevice::AcquireChannel();
    if (v.tail) {
        // The channel may still be reading the tail, so it is halted before the tail is freed.
        Mixer::Api().HaltChannel(v.channel);
        Mixer::Api().FreeChunk(v.tail);
        v.tail = nullptr;
    }
    // Forces ApplyVolume to set the level anew, since a channel keeps the volume of its previous
    // user.
    v.appliedVolume = -1;
    v.live = false;
    // The silent driver hears nothing: the channel is held for the clip's time, nothing is decoded.
    if (AudioDevice::IsSilent()) return v.channel >= 0;
    Mix_Chunk* chunk = v.clip->Chunk();
    if (v.channel < 0 || !chunk) return false;
    v.live = true;
    ApplyVolume(v);
    const int bytesPerFrame =
        std::max(1, AudioDevice::OutputChannels() * int(SDL_AUDIO_BITSIZE(AudioDevice::Format()) / 8));
    Uint32 skip = Uint32(offset * v.clip->BytesPerSecond());
    // Rounded down to a whole frame, or samples would be split or land in the wrong speaker: at 4
    // bytes a frame, byte 10 becomes 8.
    skip -= skip % Uint32(bytesPerFrame);
    if (skip > 0 && skip < chunk->alen) {
        // The tail borrows the clip's samples; the clip outlives the voice that holds it.
        v.tail = Mixer::Api().QuickLoad_RAW(chunk->abuf + skip, chunk->alen - skip);
        if (v.tail) v.tail->volume = chunk->volume;
    }
    // A tail plays once even for a loop; Tick then starts the whole clip looping.
    Mixer::Api().PlayChannelTimed(v.channel, v.tail ? v.tail : chunk, v.tail ? 0 : (v.loop ? -1 : 0), -1);
    return true;
}

bool AudioSource::StartStream(Voice& v, double offset) {
    // Without a device nothing plays either way; the silent driver only needs the stream held.
    if (!AudioDevice::Open() || AudioDevice::IsSilent()) return true;
    // A seek reuses the reader that is already open.
    if (!v.music) v.music = v.clip->OpenStream();
    if (!v.music) return false;
    v.appliedVolume = -1;
    ApplyVolume(v);
    // A loop started from a seek plays on from there, then whole again, as the decoded clips do.
    if (Mixer::Api().FadeInMusicPos(v.music, v.loop ? -1 : 0, 0, offset) != 0) {
        Log::Errorf("AudioSource on {}: {} could not be streamed: {}",
                    sceneObject() ? sceneObject()->Path() : "?", v.clip->name, SDL_GetError());
        Mixer::Api().FreeMusic(v.music);
        // Cleared so that the fallback in StartVoice takes a mixer channel and EndVoice does not
        // free the reader twice.
        v.music = nullptr;
        return false;
    }
    return true;
}

void AudioSource::EndVoice(Voice& v) {
    if (v.music) Mixer::Api().FreeMusic(v.music);  // halts it first
    v.music = nullptr;
    if (v.streamed) AudioDevice::ReleaseMusic(&v);
    v.streamed = false;
    // Releasing halts the channel, so this has to precede freeing the tail below.
    if (v.channel >= 0) AudioDevice::ReleaseChannel(v.channel);
    v.channel = -1;
    v.live = false;
    if (v.tail) Mixer::Api().FreeChunk(v.tail);
    v.tail = nullptr;
}

void AudioSource::ApplyVolume(Voice& v) {
    if (!v.live && !v.music) return;
    const float level = mute ? 0.0f : std::clamp(volume * v.scale, 0.0f, 1.0f);
    // Volume 0.5 with scale 0.5 gives 0.25, which is 32 of the mixer's 128 steps. Unchanged levels
    // are not sent again.
    const int mix = int(std::lround(level * MIX_MAX_VOLUME));
    if (mix == v.appliedVolume) return;
    if (v.music)
        Mixer::Api().VolumeMusic(mix);
    else
        Mixer::Api().Volume(v.channel, mix);
    v.appliedVolume = mix;
}

// Plays clips on the audio device: one main clip (Play, loop) plus any number of overlapping one-shots.
//
// Playback state is kept on the unscaled game clock, not on the device: a non-looping clip reports
// playing from Play() until its length of unscaled game time has passed, or until Stop(). Headless runs
// step the game faster than real time, so this keeps IsPlaying and Time() deterministic; the device
// itself plays the sound in real time; on the silent driver nothing is decoded or mixed, the game clock
// alone keeps the state. Volume is a plain field, applied to the device each frame.
//
// A source marked `stream` (the music) plays its main clip from the file as it goes, through the
// device's one music stream, instead of decoding it whole; while another source holds that stream, or
// the file cannot be streamed, the clip is decoded as any other.
#pragma once

#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/content/TypeRegistry.h"

class AudioSystem;

class AudioSource : public Component {
  public:
    AudioSource() = default;
    ~AudioSource() override;

    std::shared_ptr<AudioClip> clip;
    float volume = 1.0f;
    bool loop = false;  // taken at Play()
    bool playOnAwake = true;
    bool mute = false;
    bool stream = false;  // the main clip is read from its file as it plays (taken at Play())

    // Starts `clip` from the beginning (restarting it when it already plays); resumes a paused source.
    void Play();
    // Plays a clip once, over whatever plays, at volume times `volumeScale`.
    void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1.0f);
    // Ends the main clip and every one-shot.
    void Stop();
    void Pause();
    void UnPause();
    // The main clip or a one-shot is sounding (a paused source is not playing).
    bool IsPlaying();
    bool IsPaused() const { return paused_; }

    // Position of the main clip in seconds; 0 when none plays.
    float Time();
    void SetTime(float seconds);

    // The main clip plays from its file through the device's music stream.
    bool IsStreaming() const { return main_ && main_->streamed; }

    // Clips of the one-shots still sounding, oldest first.
    std::vector<std::shared_ptr<AudioClip>> PlayingOneShots();

    static void Describe(TypeBuilder<AudioSource>& t) {
        t.Field("clip", &AudioSource::clip)
            .Field("volume", &AudioSource::volume)
            .Field("loop", &AudioSource::loop)
            .Field("playOnAwake", &AudioSource::playOnAwake)
            .Field("mute", &AudioSource::mute)
            .Field("stream", &AudioSource::stream);
        t.Method("Play", &AudioSource::Play).Method("Stop", &AudioSource::Stop);
    }

    void OnEnable() override;
    void OnDisable() override;

    // Drops finished voices and applies the volume; the audio system calls it once a frame.
    void Tick();

  private:
    friend class AudioSystem;

    struct Voice {
        std::shared_ptr<AudioClip> clip;
        int channel = -1;
        double start = 0.0;     // unscaled game time at which position 0 played
        double pausedAt = 0.0;  // unscaled game time of the pause
        float scale = 1.0f;
        bool loop = false;  // taken at Play()
        int appliedVolume = -1;
        Mix_Chunk* tail = nullptr;  // the rest of the clip after a seek, borrowed from the clip's data
        bool live = false;          // sounds on a mixer channel (never on the silent driver)
        bool streamed = false;      // holds the device's music stream instead of a channel
        _Mix_Music* music = nullptr;
    };

    bool StartVoice(Voice& v, double offset);
    bool StartStream(Voice& v, double offset);
    void EndVoice(Voice& v);
    double Elapsed(const Voice& v) const;
    bool Finished(const Voice& v) const;
    void ApplyVolume(Voice& v);
    bool CanPlay(const char* what);
    void Join();

    std::unique_ptr<Voice> main_;
    std::vector<Voice> oneShots_;
    bool paused_ = false;
    AudioSystem* system_ = nullptr;
};

// Oscillators, envelopes and noise: every sound and every instrument is a sum of these.
#pragma once

#include <cstdint>
#include <string>

#include "tools/soundsynth/SoundBuffer.h"

enum class Wave { Sine, Triangle, Square, Saw };

// Linear attack, then exponential falls: `decay` and `release` are time constants, not durations.
struct Envelope {
    double attack = 0.005;
    double decay = 0.1;
    double sustain = 1.0;
    double release = 0.05;
};

struct ToneParams {
    Wave wave = Wave::Sine;
    double freq = 440.0;
    double freqEnd = 0.0;  // exponential glide towards it; 0 holds `freq`
    double glide = 0.0;    // seconds the glide takes; 0 spreads it over the gate
    double duty = 0.5;     // pulse width of the square
    double gate = 0.2;     // seconds before the release starts
    Envelope env;
    double vibratoHz = 0.0;
    double vibratoSemitones = 0.0;
    double vibratoDelay = 0.0;  // seconds before the vibrato fades in
    float gain = 1.0f;
};

struct NoiseParams {
    uint32_t seed = 1;
    double gate = 0.1;
    Envelope env;
    double highPassHz = 0.0;  // 0 leaves the lows
    double lowPassHz = 0.0;   // 0 leaves the highs
    float gain = 1.0f;
};

class Synth {
  public:
    static SoundBuffer Tone(const ToneParams& params, int sampleRate);
    // Seeded, so the same params always gives the same samples.
    static SoundBuffer Noise(const NoiseParams& params, int sampleRate);

    // Envelope level `t` seconds after the note starts, for a gate of `gate` seconds.
    static double Level(const Envelope& env, double t, double gate);
    // Seconds until the release has fallen below about -50 dB.
    static double Length(const Envelope& env, double gate);

    static double MidiToHz(double midi);
    // "C4", "F#5", "Bb3" -> MIDI number; -1 when the name is not a note.
    static int NoteToMidi(const std::string& name);
    static double Hz(const std::string& name);
};

// xorshift32: small, fast and identical on every platform, unlike the standard distributions.
class NoiseSource {
  public:
    explicit NoiseSource(uint32_t seed) : state_(seed != 0 ? seed : 0x9E3779B9u) {}
    uint32_t NextBits() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    // Uniform in [-1, 1).
    float Next() { return static_cast<float>(NextBits() >> 8) / 8388608.0f - 1.0f; }
    // Uniform in [lo, hi).
    double Range(double lo, double hi) { return lo + (hi - lo) * ((NextBits() >> 8) / 16777216.0); }

  private:
    uint32_t state_;
};

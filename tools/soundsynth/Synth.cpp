/*
 * Renders a single tone or noise burst into a sample buffer. Tone advances a phase from 0 to 1 per
 * wave cycle, has Oscillator turn it into a wave value and scales that by Level; Noise fills and
 * filters its whole buffer first and shapes it afterwards. Both size the buffer with Length, so
 * the release has room to die away, and both fade the tail. Hz turns a note name into a frequency.
 */
#include "tools/soundsynth/Synth.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>

#include "platform/log/Log.h"

namespace {

// Band-limited step correction; keeps squares and saws from aliasing into whistles at 22 kHz.
double PolyBlep(double t, double dt) {
    // Just after the jump the correction climbs from -1 at t = 0 to 0 at t = dt.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    // Just before the jump it climbs from 0 to 1, so a saw ending at 1 and restarting at -1 meets
    // itself at 0.
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

double Oscillator(Wave wave, double phase, double dt, double duty) {
    switch (wave) {
        case Wave::Sine:
            return std::sin(2.0 * std::numbers::pi * phase);
        case Wave::Triangle:
            // Rises from -1 to 1 and back without a jump, so it needs no step correction.
            return phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase;
        case Wave::Saw:
            return 2.0 * phase - 1.0 - PolyBlep(phase, dt);
        case Wave::Square: {
            double v = phase < duty ? 1.0 : -1.0;
            v += PolyBlep(phase, dt);
            // Moves the falling edge to phase 0, where PolyBlep expects a jump: with duty 0.25,
            // phase 0.2 becomes -0.05 and wraps to 0.95, just before the edge.
            double shifted = phase - duty;
            if (shifted < 0.0) shifted += 1.0;
            v -= PolyBlep(shifted, dt);
            // Re-centre: a narrow pulse would otherwise carry a DC offset.
            return v - (2.0 * duty - 1.0);
        }
    }
    return 0.0;
}

// The last milliseconds are faded linearly so that every note ends on an exact zero.
constexpr double kEndFade = 0.003;

}  // namespace

double Synth::Level(const Envelope& env, double t, double gate) {
    auto held = [&](double x) {
        if (env.attack > 0.0 && x < env.attack) return x / env.attack;
        const double since = x - env.attack;
        const double fall = env.decay > 0.0 ? std::exp(-since / env.decay) : 0.0;
        return env.sustain + (1.0 - env.sustain) * fall;
    };
    if (t < 0.0) return 0.0;
    if (t < gate) return held(t);
    // The release starts from the level reached, not from sustain: a gate of 0.005 s in a 0.01 s
    // attack releases from 0.5.
    const double atGate = held(gate);
    return env.release > 0.0 ? atGate * std::exp(-(t - gate) / env.release) : 0.0;
}

double Synth::Length(const Envelope& env, double gate) {
    // Six time constants leave exp(-6), about 0.0025 of the level at the gate.
    return gate + 6.0 * env.release + kEndFade;
}

SoundBuffer Synth::Tone(const ToneParams& params, int sampleRate) {
    const double length = Length(params.env, params.gate);
    SoundBuffer out(sampleRate, length);
    // The floor keeps t / glide defined when the gate is zero.
    const double glide = params.glide > 0.0 ? params.glide : std::max(params.gate, 1e-6);
    const double ratio = params.freqEnd > 0.0 ? params.freqEnd / params.freq : 1.0;
    // The min stops the unsigned subtraction from wrapping when the buffer is shorter than the
    // fade.
    const size_t fadeStart = out.Size() - std::min(out.Size(), static_cast<size_t>(kEndFade * sampleRate));
    double phase = 0.0;
    for (size_t i = 0; i < out.Size(); ++i) {
        const double t = static_cast<double>(i) / sampleRate;
        double hz = params.freq * std::pow(ratio, std::min(t / glide, 1.0));
        if (params.vibratoSemitones > 0.0 && t > params.vibratoDelay) {
            // Depth grows from zero over 0.15 s, so the pitch does not jump when the vibrato sets
            // in.
            const double depth = params.vibratoSemitones * std::min(1.0, (t - params.vibratoDelay) / 0.15);
            hz *= std::pow(2.0, depth * std::sin(2.0 * std::numbers::pi * params.vibratoHz * t) / 12.0);
        }
        // Half a cycle per sample is the highest pitch the rate can carry; the cap also means one
        // subtraction is enough to wrap the phase.
        const double dt = std::min(hz / sampleRate, 0.5);
        double v = Oscillator(params.wave, phase, dt, params.duty) * Level(params.env, t, params.gate);
        if (i >= fadeStart)
            v *= static_cast<double>(out.Size() - i) / static_cast<double>(out.Size() - fadeStart);
        out[i] = static_cast<float>(v * params.gain);
        // Summing steps, rather than multiplying time by hz, keeps the wave continuous while the
        // pitch moves.
        phase += dt;
        if (phase >= 1.0) phase -= 1.0;
    }
    return out;
}

SoundBuffer Synth::Noise(const NoiseParams& params, int sampleRate) {
    SoundBuffer out(sampleRate, Length(params.env, params.gate));
    NoiseSource noise(params.seed);
    for (size_t i = 0; i < out.Size(); ++i) out[i] = noise.Next();
    if (params.highPassHz > 0.0) out.HighPass(params.highPassHz, 2);
    if (params.lowPassHz > 0.0) out.LowPass(params.lowPassHz, 2);
    // The envelope goes on after filtering so that the filters' settling never adds a click.
    const size_t fadeStart = out.Size() - std::min(out.Size(), static_cast<size_t>(kEndFade * sampleRate));
    for (size_t i = 0; i < out.Size(); ++i) {
        double level = Level(params.env, static_cast<double>(i) / sampleRate, params.gate) * params.gain;
        if (i >= fadeStart)
            level *= static_cast<double>(out.Size() - i) / static_cast<double>(out.Size() - fadeStart);
        out[i] = static_cast<float>(out[i] * level);
    }
    return out;
}

double Synth::MidiToHz(double midi) {
    return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}

int Synth::NoteToMidi(const std::string& name) {
    static constexpr int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.size() < 2) return -1;
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    if (letter < 'A' || letter > 'G') return -1;
    // The table starts at A, but octaves start at C, so A is 9 and C is 0.
    int semitone = kSemitone[letter - 'A'];
    size_t i = 1;
    if (name[i] == '#') {
        ++semitone;
        ++i;
    } else if (name[i] == 'b') {
        --semitone;
        ++i;
    }
    // An accidental without an octave, such as "F#", is rejected here.
    if (i >= name.size()) return -1;
    int octave = 0;
    for (; i < name.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(name[i]))) return -1;
        octave = octave * 10 + (name[i] - '0');
    }
    // "Bb3" gives 12 * 4 + 10 = 58. A flat may cross the octave: "Cb4" gives 60 - 1 = 59.
    return 12 * (octave + 1) + semitone;
}

double Synth::Hz(const std::string& name) {
    const int midi = NoteToMidi(name);
    // Without this check the -1 would convert to a real pitch of about 7.7 Hz.
    if (midi < 0) {
        Log::Errorf("soundsynth: '{}' is not a note name", name);
        return 0.0;
    }
    return MidiToHz(midi);
}

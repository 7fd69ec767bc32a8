/*
 * Builds each note from a few layered tones and noise bursts: a layer is described by a parameter
 * struct, rendered by Synth, and mixed at time zero into one buffer. Marimba and Bell stack sine
 * partials through AddPartial, while the other pitched voices layer richer waves and filter them.
 * The drums use fixed pitches and fixed noise seeds. No state is kept between calls, so a voice
 * depends only on its arguments.
 */
#include "tools/soundsynth/Instruments.h"

#include <algorithm>
#include <cmath>

#include "tools/soundsynth/Synth.h"

namespace {

// A sine partial with its own ring time; partials above the band are left out instead of folding back.
void AddPartial(SoundBuffer& out, double hz, double ring, double gate, float gain) {
    // At a rate of 22050 the limit is 9922.5 Hz, so a marimba note loses its tenth partial from
    // about 992 Hz upwards.
    if (hz >= out.SampleRate() * 0.45) return;
    ToneParams params;
    params.freq = hz;
    params.gate = gate;
    params.env = {0.002, ring, 0.0, std::min(ring, 0.08)};
    params.gain = gain;
    out.Mix(Synth::Tone(params, out.SampleRate()), 0.0);
}

SoundBuffer Room(double seconds, int sampleRate) {
    return SoundBuffer(sampleRate, seconds + 0.05);
}

}  // namespace

// The partials sit at 1, 4 and 10 times the pitch, and the higher ones die away much faster, which
// confines the knock to the start. The ring is 0.45 s at 440 Hz, stays at 0.5 s below 396 Hz and
// at 0.12 s above 1650 Hz.
SoundBuffer Instruments::Marimba(double hz, double seconds, float velocity, int sampleRate) {
    // Higher bars ring shorter, as real ones do.
    const double ring = std::clamp(0.45 * 440.0 / hz, 0.12, 0.5);
    // Leaves five ring times after the note for the decay; TrimTail then drops what is too quiet
    // to matter. At 440 Hz a 0.5 s note starts with 2.8 s of room.
    SoundBuffer out = Room(seconds + ring * 5.0, sampleRate);
    AddPartial(out, hz, ring, seconds, 0.8f * velocity);
    AddPartial(out, hz * 4.0, ring * 0.18, seconds, 0.18f * velocity);
    AddPartial(out, hz * 10.0, ring * 0.05, seconds, 0.05f * velocity);
    out.TrimTail(1e-4f);
    return out;
}

SoundBuffer Instruments::Bell(double hz, double seconds, float velocity, int sampleRate) {
    const double ring = std::clamp(0.6 * 660.0 / hz, 0.25, 1.0);
    // Holds the note for at least two ring times, so a short written note still rings out: 0.25 s
    // at 660 Hz becomes 1.2 s.
    const double gate = std::max(seconds, ring * 2.0);
    SoundBuffer out = Room(gate + 0.5, sampleRate);
    AddPartial(out, hz, ring, gate, 0.7f * velocity);
    AddPartial(out, hz * 2.0, ring * 0.5, gate, 0.22f * velocity);
    AddPartial(out, hz * 3.0, ring * 0.3, gate, 0.08f * velocity);
    AddPartial(out, hz * 5.04, ring * 0.12, gate, 0.04f * velocity);  // slightly sharp: the metallic shine
    out.TrimTail(1e-4f);
    return out;
}

SoundBuffer Instruments::Lead(double hz, double seconds, float velocity, int sampleRate) {
    ToneParams pulse;
    pulse.wave = Wave::Square;
    pulse.freq = hz;
    pulse.duty = 0.3;
    // Stops at 90% of the written length to leave a gap between repeated notes, with a floor for
    // very short ones.
    pulse.gate = std::max(0.02, seconds * 0.9);
    pulse.env = {0.012, 0.15, 0.55, 0.06};
    pulse.vibratoHz = 5.5;
    pulse.vibratoSemitones = 0.12;
    pulse.vibratoDelay = 0.18;
    pulse.gain = 0.35f * velocity;
    // Copied after pitch, gate, envelope and vibrato are set, so both layers move together; only
    // wave and gain differ.
    ToneParams body = pulse;
    body.wave = Wave::Triangle;
    body.gain = 0.6f * velocity;
    SoundBuffer out = Synth::Tone(pulse, sampleRate);
    // Filters the pulse alone, before the triangle is mixed in. The cutoff follows the pitch, 2200
    // Hz at 440 Hz, and stops rising at 800 Hz.
    out.LowPass(std::min(4000.0, hz * 5.0), 2);
    out.Mix(Synth::Tone(body, sampleRate), 0.0);
    return out;
}

SoundBuffer Instruments::Pluck(double hz, double seconds, float velocity, int sampleRate) {
    ToneParams params;
    params.wave = Wave::Triangle;
    params.freq = hz;
    params.gate = std::max(0.02, seconds);
    params.env = {0.003, 0.16, 0.0, 0.05};
    params.gain = 0.7f * velocity;
    SoundBuffer out = Synth::Tone(params, sampleRate);
    ToneParams edge = params;
    edge.wave = Wave::Saw;
    edge.env = {0.002, 0.05, 0.0, 0.03};
    edge.gain = 0.25f * velocity;
    SoundBuffer bright = Synth::Tone(edge, sampleRate);
    // Only the saw edge is filtered; the triangle under it keeps its own tone.
    bright.LowPass(2500.0, 2);
    out.Mix(bright, 0.0);
    return out;
}

SoundBuffer Instruments::Bass(double hz, double seconds, float velocity, int sampleRate) {
    ToneParams params;
    params.wave = Wave::Triangle;
    params.freq = hz;
    params.gate = std::max(0.03, seconds * 0.85);
    params.env = {0.006, 0.2, 0.55, 0.05};
    params.gain = 0.75f * velocity;
    SoundBuffer out = Synth::Tone(params, sampleRate);
    ToneParams sub = params;
    sub.wave = Wave::Sine;
    sub.gain = 0.45f * velocity;
    out.Mix(Synth::Tone(sub, sampleRate), 0.0);
    // Runs after the mix, so it darkens both layers, unlike the filters in Lead and Pluck. The
    // sine layer has the same pitch as the triangle and adds weight, not a lower octave.
    out.LowPass(900.0, 1);
    return out;
}

SoundBuffer Instruments::Pad(double hz, double seconds, float velocity, int sampleRate) {
    SoundBuffer out;
    // Two saws slightly apart beat against each other: at 440 Hz they are 438.24 and 441.76 Hz,
    // about 3.5 beats a second.
    for (double detune : {0.996, 1.004}) {
        ToneParams params;
        params.wave = Wave::Saw;
        params.freq = hz * detune;
        params.gate = std::max(0.2, seconds - 0.1);
        params.env = {0.25, 0.5, 0.7, 0.25};
        params.gain = 0.4f * velocity;
        SoundBuffer voice = Synth::Tone(params, sampleRate);
        // The first voice sets the buffer's length. The second fits because gate and envelope do
        // not depend on the detune.
        if (out.Size() == 0) out = SoundBuffer(sampleRate, voice.Duration());
        out.Mix(voice, 0.0);
    }
    out.LowPass(1100.0, 2);
    return out;
}

// The pitch falls from 140 to 48 Hz for the thump, and a very short noise click marks the attack.
SoundBuffer Instruments::Kick(double, double, float velocity, int sampleRate) {
    ToneParams body;
    body.freq = 140.0;
    body.freqEnd = 48.0;
    body.glide = 0.09;
    body.gate = 0.04;
    body.env = {0.001, 0.12, 0.0, 0.07};
    body.gain = 0.95f * velocity;
    SoundBuffer out = Synth::Tone(body, sampleRate);
    NoiseParams click;
    click.seed = 11;
    click.gate = 0.004;
    click.env = {0.0005, 0.004, 0.0, 0.003};
    click.lowPassHz = 2500.0;
    click.gain = 0.5f * velocity;
    out.Mix(Synth::Noise(click, sampleRate), 0.0);
    return out;
}

SoundBuffer Instruments::Snare(double, double, float velocity, int sampleRate) {
    NoiseParams noise;
    noise.seed = 23;
    noise.gate = 0.02;
    noise.env = {0.001, 0.06, 0.0, 0.05};
    noise.highPassHz = 900.0;
    noise.lowPassHz = 6000.0;
    noise.gain = 0.9f * velocity;
    SoundBuffer out = Synth::Noise(noise, sampleRate);
    ToneParams tone;
    tone.wave = Wave::Triangle;
    tone.freq = 210.0;
    tone.freqEnd = 170.0;
    tone.gate = 0.02;
    tone.env = {0.001, 0.04, 0.0, 0.03};
    tone.gain = 0.5f * velocity;
    out.Mix(Synth::Tone(tone, sampleRate), 0.0);
    return out;
}

SoundBuffer Instruments::Hat(double, double, float velocity, int sampleRate) {
    NoiseParams noise;
    noise.seed = 37;
    noise.gate = 0.01;
    noise.env = {0.0005, 0.022, 0.0, 0.015};
    // Tied to the sample rate so that the cutoff stays below half of it: 6615 Hz at a rate of
    // 22050.
    noise.highPassHz = std::min(7000.0, sampleRate * 0.3);
    noise.gain = velocity;
    return Synth::Noise(noise, sampleRate);
}

SoundBuffer Instruments::Shaker(double, double, float velocity, int sampleRate) {
    NoiseParams noise;
    noise.seed = 41;
    noise.gate = 0.03;
    noise.env = {0.012, 0.035, 0.0, 0.02};
    noise.highPassHz = 3500.0;
    // Caps the upper cutoff in the same way: 8820 Hz at a rate of 22050.
    noise.lowPassHz = std::min(9000.0, sampleRate * 0.4);
    noise.gain = velocity;
    return Synth::Noise(noise, sampleRate);
}

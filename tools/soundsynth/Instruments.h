// The voices of the music and of the melodic effects. Each renders one note: `hz` and `seconds` (the
// note's written length) shape it, `velocity` scales it; drums ignore `hz` and `seconds`.
#pragma once

#include "tools/soundsynth/SoundBuffer.h"

using Instrument = SoundBuffer (*)(double hz, double seconds, float velocity, int sampleRate);

class Instruments {
  public:
    // Wooden bar: bright knock, round ringing body.
    static SoundBuffer Marimba(double hz, double seconds, float velocity, int sampleRate);
    // Music-box bell that rings past the note's end.
    static SoundBuffer Bell(double hz, double seconds, float velocity, int sampleRate);
    // Soft pulse lead with a delayed vibrato, filtered so that it never gets shrill.
    static SoundBuffer Lead(double hz, double seconds, float velocity, int sampleRate);
    // Short plucked string for chord stabs.
    static SoundBuffer Pluck(double hz, double seconds, float velocity, int sampleRate);
    static SoundBuffer Bass(double hz, double seconds, float velocity, int sampleRate);
    // Warm, slow pad under a whole bar.
    static SoundBuffer Pad(double hz, double seconds, float velocity, int sampleRate);

    static SoundBuffer Kick(double hz, double seconds, float velocity, int sampleRate);
    // A soft snare and clap in one: noise burst over a short tone.
    static SoundBuffer Snare(double hz, double seconds, float velocity, int sampleRate);
    static SoundBuffer Hat(double hz, double seconds, float velocity, int sampleRate);
    static SoundBuffer Shaker(double hz, double seconds, float velocity, int sampleRate);
};

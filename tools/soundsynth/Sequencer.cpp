/*
 * Turns note tables and drum patterns into one mixed buffer. Parse and Expand work on text and
 * beats alone; Play and Steps convert beats to seconds, render voices through an Instrument and
 * add them to `mix_`; Render hands out a finished copy. The constructor fixes the buffer's length
 * from tempo and bars, so layers can be added in whatever order before rendering.
 */
#include "tools/soundsynth/Sequencer.h"

#include <algorithm>
#include <sstream>

#include "platform/log/Log.h"
#include "tools/soundsynth/Synth.h"

// Eight bars of four beats at 128 BPM give 15 s. A tail of zero or less marks the piece as a loop,
// and a positive one is added to the length.
Sequencer::Sequencer(double bpm, int beatsPerBar, int bars, int sampleRate, double tailSeconds)
    : bpm_(bpm),
      beatsPerBar_(beatsPerBar),
      bars_(bars),
      rate_(sampleRate),
      loop_(tailSeconds <= 0.0),
      mix_(sampleRate, beatsPerBar * bars * 60.0 / bpm + std::max(0.0, tailSeconds)) {}

// `length` carries over between tokens: "C4+E4:0.5 r G4" puts C4 and E4 at beat 0 and G4 at beat
// 1, all 0.5 long.
std::vector<SeqNote> Sequencer::Parse(const std::string& table, double startBeat) {
    std::vector<SeqNote> notes;
    std::istringstream in(table);
    std::string token;
    double beat = startBeat;
    double length = 1.0;
    while (in >> token) {
        const size_t colon = token.find(':');
        const std::string pitches = token.substr(0, colon);
        if (colon != std::string::npos) {
            try {
                length = std::stod(token.substr(colon + 1));
            } catch (...) {
                Log::Errorf("soundsynth: bad length in note '{}'", token);
                // Skips the whole token without moving `beat`, so the notes after it start
                // earlier; the previous length stays in force.
                continue;
            }
        }
        if (pitches != "r") {
            std::istringstream chord(pitches);
            std::string name;
            while (std::getline(chord, name, '+')) {
                const int midi = Synth::NoteToMidi(name);
                if (midi < 0) {
                    Log::Errorf("soundsynth: '{}' is not a note name", name);
                    // Drops only this pitch; the rest of the chord and its time remain.
                    continue;
                }
                notes.push_back({beat, length, midi, 1.0f});
            }
        }
        beat += length;
    }
    return notes;
}

// Replaces only a capital X, so lengths and rests pass through: "r:1 X:2" with "C4+E4" becomes
// "r:1 C4+E4:2".
std::string Sequencer::Expand(const std::string& rhythm, const std::string& chord) {
    std::string out;
    for (char c : rhythm) {
        if (c == 'X')
            out += chord;
        else
            out += c;
    }
    return out;
}

void Sequencer::Play(const std::vector<SeqNote>& notes, Instrument instrument, float gain, double echoBeats,
                     float echoGain, int echoes) {
    const double spb = SecondsPerBeat();
    for (const SeqNote& note : notes) {
        const SoundBuffer voice =
            instrument(Synth::MidiToHz(note.midi), note.beats * spb, note.velocity, rate_);
        mix_.Mix(voice, note.beat * spb, gain, loop_);
        float echo = gain;
        for (int e = 1; e <= echoes; ++e) {
            // Each echo is scaled from the one before, so they fade geometrically. The voice is
            // rendered once and reused for them.
            echo *= echoGain;
            mix_.Mix(voice, (note.beat + echoBeats * e) * spb, echo, loop_);
        }
    }
}

void Sequencer::Steps(const std::string& pattern, Instrument instrument, float gain, int firstBar,
                      int barCount, unsigned seed) {
    std::string steps;
    for (char c : pattern)
        if (c != ' ' && c != '|') steps += c;
    // An empty pattern would make the modulo below divide by zero.
    if (steps.empty()) return;
    // A negative count runs to the last bar; other counts are cut off at the end of the piece.
    const int lastBar = barCount < 0 ? bars_ : std::min(bars_, firstBar + barCount);
    const int perBar = beatsPerBar_ * 4;
    const double spb = SecondsPerBeat();
    NoiseSource jitter(seed);
    const SoundBuffer full = instrument(0.0, 0.25 * spb, 1.0f, rate_);
    // `i` starts at zero at `firstBar`, so the pattern begins with its first character there and
    // repeats until `lastBar`.
    for (int step = firstBar * perBar, i = 0; step < lastBar * perBar; ++step, ++i) {
        const char c = steps[static_cast<size_t>(i) % steps.size()];
        if (c != 'x' && c != 'o') continue;
        float strength = c == 'x' ? 1.0f : 0.55f;
        // Seed 0 turns the variation off. Otherwise a soft hit varies between 0.4675 and 0.55.
        if (seed != 0) strength *= static_cast<float>(jitter.Range(0.85, 1.0));
        mix_.Mix(full, step * 0.25 * spb, gain * strength, loop_);
    }
}

SoundBuffer Sequencer::Render(float peak) const {
    // Works on a copy, so the mix keeps its raw level and can take more layers or be rendered
    // again.
    SoundBuffer out = mix_;
    out.Normalize(peak);
    // A loop keeps its exact length, since trimming would break the beat at the seam. The trim
    // threshold follows the peak because it runs after Normalize.
    if (!loop_) {
        out.TrimTail(peak * 0.004f);
        out.FadeIn(0.001);
    }
    return out;
}

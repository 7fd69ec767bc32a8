// A tiny sequencer: note tables and drum step patterns placed on a beat grid and rendered into one loop.
// For a loop, notes are mixed with wrap-around: a tail that rings past the loop's end sounds at its start,
// so the loop repeats without a seam. A one-shot (a jingle) instead gets room after its last bar.
#pragma once

#include <string>
#include <vector>

#include "tools/soundsynth/Instruments.h"
#include "tools/soundsynth/SoundBuffer.h"

struct SeqNote {
    double beat = 0.0;   // start, from the loop's start
    double beats = 1.0;  // written length
    int midi = 60;
    float velocity = 1.0f;
};

class Sequencer {
  public:
    // `tailSeconds` 0 makes a loop; above 0, a one-shot with that much room for ringing tails.
    Sequencer(double bpm, int beatsPerBar, int bars, int sampleRate, double tailSeconds = 0.0);

    // A note table: tokens "E5:0.5" (note and length in beats), "C4+E4+G4:2" (a chord), "r:1" (a rest).
    // A token without a length keeps the previous one. Tokens follow each other from `startBeat`.
    // A bad token is logged and skipped.
    static std::vector<SeqNote> Parse(const std::string& table, double startBeat = 0.0);
    // `rhythm` with every "X" replaced by `chord` ("X:0.5 r:0.5" with "C4+E4+G4").
    static std::string Expand(const std::string& rhythm, const std::string& chord);

    // Plays the notes, plus `echoes` delayed copies each `echoGain` times quieter than the one before.
    void Play(const std::vector<SeqNote>& notes, Instrument instrument, float gain, double echoBeats = 0.0,
              float echoGain = 0.0f, int echoes = 0);
    // One character per sixteenth: 'x' a full hit, 'o' a soft one, '.' none; spaces and '|' are ignored.
    // The pattern repeats over `barCount` bars from `firstBar` (-1: to the end). A non-zero `seed` varies
    // each hit's strength a little, the way a player would.
    void Steps(const std::string& pattern, Instrument instrument, float gain, int firstBar = 0,
               int barCount = -1, unsigned seed = 0);

    double SecondsPerBeat() const { return 60.0 / bpm_; }
    int TotalBeats() const { return beatsPerBar_ * bars_; }
    // The mix, scaled so that its loudest sample reaches `peak`; a one-shot also loses its silent tail.
    SoundBuffer Render(float peak) const;

  private:
    double bpm_;
    int beatsPerBar_;
    int bars_;
    int rate_;
    bool loop_;
    SoundBuffer mix_;
};

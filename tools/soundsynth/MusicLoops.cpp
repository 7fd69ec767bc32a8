/*
 * Writes three eight-bar tunes as text tables and hands them to a Sequencer, which turns them into
 * sound. Each tune layers melody, bass, chords built from a chord list, and drum patterns, then
 * renders to a common peak. The layers share no clock but their beat counts, so every table has to
 * fill its bars exactly or it drifts against the others. A note without a length takes the one
 * before it, rests included.
 */
#include "tools/soundsynth/MusicLoops.h"

#include <string>
#include <vector>

#include "tools/soundsynth/Instruments.h"
#include "tools/soundsynth/Sequencer.h"

namespace {

// Render scales the whole mix to this peak, so the gains passed to Play and Steps set only the
// balance between layers.
constexpr float kPeak = 0.85f;

// The chord of each bar, voiced close around middle C so that chord changes move by small steps.
const char* Voicing(const std::string& chord) {
    struct Entry {
        const char* name;
        const char* notes;
    };
    static const Entry kChords[] = {
        {"C", "C4+E4+G4"},  {"G", "B3+D4+G4"},  {"Am", "A3+C4+E4"},  {"F", "A3+C4+F4"},   {"Em", "B3+E4+G4"},
        {"D", "A3+D4+F#4"}, {"Dm", "A3+D4+F4"}, {"Bb", "Bb3+D4+F4"}, {"Gm", "Bb3+D4+G4"},
    };
    for (const Entry& e : kChords)
        if (chord == e.name) return e.notes;
    // An unknown chord becomes a rest, so its bar is silent but keeps its length and the later
    // chords stay in place.
    return "r";
}

// One bar of `rhythm` for each chord in turn.
std::string ChordTrack(const std::vector<std::string>& chords, const std::string& rhythm) {
    std::string table;
    // The trailing space separates the bars; without it the last note of one bar would merge with
    // the first of the next. `rhythm` must add up to one bar, or later chords slide off theirs.
    for (const std::string& chord : chords) table += Sequencer::Expand(rhythm, Voicing(chord)) + " ";
    return table;
}

}  // namespace

SoundBuffer MusicLoops::GamePlay() {
    Sequencer seq(128.0, 4, 8, SampleRate);
    const std::vector<std::string> chords = {"C", "G", "Am", "F", "C", "G", "F", "G"};

    // Each row is one bar of four beats. In the first, G5 inherits 0.5 from E5, giving 0.5 + 0.5 +
    // 1 + 0.5 + 0.5 + 1.
    const std::string melody =
        "E5:0.5 G5 C6:1 B5:0.5 G5 E5:1 "
        "D5:0.5 G5 B5:1 A5:0.5 G5 D5:1 "
        "C5:0.5 E5 A5:1 G5:0.5 E5 C5:1 "
        "F5:0.5 A5 C6:1 A5 G5 "
        "E5:0.5 G5 C6:1 D6:0.5 C6 G5:1 "
        "B5:0.5 A5 G5:1 D5 G5 "
        "A5:0.5 G5 F5 A5 C6:1 A5 "
        "G5:1.5 F5:0.5 E5 D5 r:1";
    // Two echoes follow each note, 0.75 and 1.5 beats later, at gains 0.165 and 0.0495.
    seq.Play(Sequencer::Parse(melody), Instruments::Marimba, 0.55f, 0.75, 0.3f, 2);

    const std::string bass =
        "C3:0.75 r:0.25 G2:0.5 C3 E3:0.75 r:0.25 G2:1 "
        "G2:0.75 r:0.25 D2:0.5 G2 B2:0.75 r:0.25 D3:1 "
        "A2:0.75 r:0.25 E2:0.5 A2 C3:0.75 r:0.25 E3:1 "
        "F2:0.75 r:0.25 C3:0.5 F2 A2:0.75 r:0.25 C3:1 "
        "C3:0.75 r:0.25 G2:0.5 C3 E3:0.75 r:0.25 G2:1 "
        "G2:0.75 r:0.25 D2:0.5 G2 B2:0.75 r:0.25 D3:1 "
        "F2:0.75 r:0.25 C3:0.5 F2 A2:0.75 r:0.25 C3:1 "
        "G2:0.75 r:0.25 D3:0.5 G2 B2:1 D3:1";
    seq.Play(Sequencer::Parse(bass), Instruments::Bass, 0.5f);

    // The rests put the chords on the off-beats, between the bass notes that open each half of the
    // bar.
    seq.Play(Sequencer::Parse(ChordTrack(chords, "r:0.5 X:0.5 r:0.5 X:0.5 r:0.5 X:0.5 r:0.5 X:0.5")),
             Instruments::Pluck, 0.12f);

    // Without the spaces a pattern is 16 steps, one bar of four beats at four steps each. Here the
    // kick lands on steps 0 and 8, with a softer hit on step 10.
    seq.Steps("x... .... x.o. ....", Instruments::Kick, 0.5f);
    seq.Steps(".... x... .... x...", Instruments::Snare, 0.18f, 0, 7);
    // The last bar, number 7 counting from zero, gets its own fill, so the line above stops after
    // seven bars.
    seq.Steps(".... x... .... x.oo", Instruments::Snare, 0.18f, 7, 1);
    seq.Steps("..x. ..x. ..x. ..x.", Instruments::Hat, 0.1f, 0, -1, 5);
    seq.Steps("o.o. o.o. o.o. o.oo", Instruments::Shaker, 0.06f, 0, -1, 9);
    return seq.Render(kPeak);
}

SoundBuffer MusicLoops::MainMenu() {
    Sequencer seq(132.0, 4, 8, SampleRate);
    const std::vector<std::string> chords = {"G", "D", "Em", "C", "G", "D", "C", "D"};

    const std::string melody =
        "B4:0.5 D5 G5 D5 B5:1 A5 "
        "A5:0.5 F#5 D5:1 A5:0.5 B5 A5:1 "
        "G5:0.5 E5 B4:1 E5:0.5 F#5 G5:1 "
        "E5:1.5 D5:0.5 C5:1 r "
        "B4:0.5 D5 G5 A5 B5:1 D6 "
        "C6:0.5 B5 A5:1 F#5 D5 "
        "E5:0.5 G5 C6:1 B5:0.5 A5 G5:1 "
        "A5:1.5 G5:0.5 F#5:1 r";
    const std::vector<SeqNote> tune = Sequencer::Parse(melody);
    seq.Play(tune, Instruments::Lead, 0.45f, 0.75, 0.25f, 1);
    // The same line an octave up on a bell, quietly: it adds sparkle without a second tune.
    std::vector<SeqNote> sparkle = tune;
    // Twelve semitones double the frequency. The change is made on a copy, so the lead's notes
    // keep their pitch.
    for (SeqNote& n : sparkle) n.midi += 12;
    seq.Play(sparkle, Instruments::Bell, 0.08f);

    const std::string bass =
        "G2:1 G3:0.5 G2 D3:1 B2 "
        "D3:1 D2:0.5 D3 A2:1 F#2 "
        "E2:1 E3:0.5 E2 B2:1 G2 "
        "C3:1 C2:0.5 C3 G2:1 E2 "
        "G2:1 G3:0.5 G2 D3:1 B2 "
        "D3:1 D2:0.5 D3 A2:1 F#2 "
        "C3:1 C2:0.5 C3 G2:1 E2 "
        "D3:1 D2:0.5 D3 A2:1 C3";
    seq.Play(Sequencer::Parse(bass), Instruments::Bass, 0.5f);

    // The hits fall at beats 0, 0.75, 1.5, 2, 2.75 and 3.5, a syncopated figure that still adds up
    // to four beats.
    seq.Play(Sequencer::Parse(ChordTrack(chords, "X:0.75 X X:0.5 X:0.75 X X:0.5")), Instruments::Pluck,
             0.11f);

    seq.Steps("x... ..o. x... ....", Instruments::Kick, 0.5f);
    seq.Steps(".... x... .... x...", Instruments::Snare, 0.2f, 0, 7);
    seq.Steps(".... x... x.x. xoxo", Instruments::Snare, 0.2f, 7, 1);
    seq.Steps("x.o. x.o. x.o. x.o.", Instruments::Hat, 0.09f, 0, -1, 3);
    return seq.Render(kPeak);
}

// Three beats to the bar, so melody rows add up to 3 and drum patterns have 12 steps. A 16-step
// pattern would shift against the bar line.
SoundBuffer MusicLoops::ShopDecor() {
    Sequencer seq(112.0, 3, 8, SampleRate);
    const std::vector<std::string> chords = {"F", "Dm", "Bb", "C", "F", "Dm", "Gm", "C"};

    const std::string melody =
        "C5:1 F5 A5 "
        "A5:1.5 G5:0.5 F5:1 "
        "D5:1 F5 Bb5 "
        "A5:1 G5:2 "
        "C5:1 F5 A5 "
        "D6:1.5 C6:0.5 A5:1 "
        "Bb5:1 A5:0.5 G5 D5:1 "
        "E5:1 G5:1.5 r:0.5";
    seq.Play(Sequencer::Parse(melody), Instruments::Bell, 0.5f, 0.75, 0.3f, 2);

    const std::string bass =
        "F2:1 r:2 D2:1 r:2 Bb2:1 r:2 C3:1 r:1 G2:1 F2:1 r:2 D2:1 r:2 G2:1 r:2 C3:1 r:1 E2:1";
    seq.Play(Sequencer::Parse(bass), Instruments::Bass, 0.5f);

    // The marimba answers on the second and third beats while the bass takes the first, which
    // makes the waltz; the pad below holds each chord for the whole bar.
    seq.Play(Sequencer::Parse(ChordTrack(chords, "r:1 X:1 X:1")), Instruments::Marimba, 0.14f);
    seq.Play(Sequencer::Parse(ChordTrack(chords, "X:3")), Instruments::Pad, 0.05f);

    seq.Steps("x... .... ....", Instruments::Kick, 0.3f);
    seq.Steps(".... x... x...", Instruments::Hat, 0.06f, 0, -1, 7);
    seq.Steps("o.o. o.o. o.oo", Instruments::Shaker, 0.05f, 0, -1, 13);
    return seq.Render(kPeak);
}

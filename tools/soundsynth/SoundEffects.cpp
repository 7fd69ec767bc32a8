/*
 * Builds each effect by mixing short layers (tones, noise bursts, instrument notes) into a silent
 * buffer at times given in seconds, then passes it through Finish, which sets the loudness and
 * cleans up both ends. The win jingles are the exception: they are written as note tables and
 * rendered by the Sequencer. Within an effect all layers must be made at the same rate as the
 * buffer, because mixing does not resample. All runs the effects one after another and pairs each
 * result with its file name and manifest texts.
 */
#include "tools/soundsynth/SoundEffects.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/log/Log.h"
#include "tools/soundsynth/Instruments.h"
#include "tools/soundsynth/Sequencer.h"
#include "tools/soundsynth/Synth.h"

namespace {

// Used by TakeItem, PutItem, MainButton and Pop; the other effects use kLongRate. Each effect
// copies its choice into a local `rate`, so changing that one line moves all its layers together.
constexpr int kRate = SoundEffects::SampleRate;
constexpr int kLongRate = SoundEffects::LongSampleRate;

// Covers the common case in one line. Duty and vibrato keep their defaults here, so effects that
// need them fill a ToneParams themselves.
SoundBuffer Tone(Wave wave, double hz, double hzEnd, double gate, Envelope env, float gain, int rate,
                 double glide = 0.0) {
    ToneParams params;
    params.wave = wave;
    params.freq = hz;
    params.freqEnd = hzEnd;
    params.glide = glide;
    params.gate = gate;
    params.env = env;
    params.gain = gain;
    return Synth::Tone(params, rate);
}

// The seed is spelled out at each call so that a rebuild gives the same samples. The calls below
// use different seeds, which keeps two bursts from being copies of each other.
SoundBuffer Noise(uint32_t seed, double gate, Envelope env, double highPass, double lowPass, float gain,
                  int rate) {
    NoiseParams params;
    params.seed = seed;
    params.gate = gate;
    params.env = env;
    params.highPassHz = highPass;
    params.lowPassHz = lowPass;
    params.gain = gain;
    return Synth::Noise(params, rate);
}

// Noise through a band-pass whose centre glides: the swish of something moving past.
SoundBuffer Whoosh(uint32_t seed, double gate, double fromHz, double toHz, float gain, int rate) {
    // The envelope times are fractions of the gate, so a longer swish keeps its shape: a gate of
    // 0.15 gives {0.075, 0.15, 0.5, 0.06}.
    SoundBuffer out = Noise(seed, gate, {gate * 0.5, gate, 0.5, gate * 0.4}, 0.0, 0.0, 1.0f, rate);
    out.BandSweep(fromHz, toHz, 2.5);
    out.Scale(gain);
    return out;
}

// The loudest sample at `peak`, the tail cut below -48 dB (inaudible under the music), both ends on zero.
SoundBuffer Finish(SoundBuffer sound, float peak, const char* name) {
    // Has to come first: the threshold below is a fraction of `peak` and means nothing until the
    // loudest sample really sits there. It also means the layer gains in an effect only set the
    // balance between layers, and their sum may exceed 1.
    sound.Normalize(peak);
    // A peak of 0.6 gives 0.0024.
    const float threshold = peak * 0.004f;
    // Still audible at the very end: the buffer was made too short for the sound's tail.
    const size_t tail = std::min(sound.Size(), static_cast<size_t>(0.01 * sound.SampleRate()));
    // Looks at the last 10 ms, which is 441 samples at 44.1 kHz and 220 at 22.05 kHz. This must
    // run before TrimTail, which fades the end and would hide the cut.
    for (size_t i = sound.Size() - tail; i < sound.Size(); ++i) {
        if (std::fabs(sound[i]) >= threshold) {
            // Only a warning: the sound is still trimmed, faded and returned. The cure is a longer
            // buffer in the effect that is named.
            Log::Warningf("soundsynth: {} is cut off while still ringing", name);
            break;
        }
    }
    sound.TrimTail(threshold);
    // One millisecond takes the first sample to zero without dulling the attack much. main later
    // warns about effects whose first or last sample is above 0.001.
    sound.FadeIn(0.001);
    return sound;
}

}  // namespace

// The order of the calls is the order in which main writes the files and lists them in the
// manifest.
std::vector<SoundAsset> SoundEffects::All() {
    std::vector<SoundAsset> all;
    // Marks each sound as not looping, so main checks it for silent ends rather than for a seam.
    // The buffer is taken by value and moved into the list, which avoids a second copy of the
    // samples.
    auto add = [&](const char* file, const char* usedBy, const char* purpose, SoundBuffer sound) {
        all.push_back({file, usedBy, purpose, false, std::move(sound)});
    };
    add("takeItem.wav", "SoundController.takeItem", "an item is picked up from the item bar or a slot",
        TakeItem());
    add("putItem.wav", "SoundController.putItem", "an item is dropped into a slot, or two items swap",
        PutItem());
    add("hintButton.wav", "SoundController.hintButton", "the hint button is pressed", HintButton());
    add("mainButton.wav", "SoundController.mainButton", "any standard button or room group tab is pressed",
        MainButton());
    add("playButton.wav", "SoundController.playButton", "the main menu's play button is pressed",
        PlayButton());
    add("openSetting.wav", "SoundController.openSetting", "the settings panel opens", OpenSetting());
    add("closeSetting.wav", "SoundController.closeSetting", "the settings panel closes", CloseSetting());
    add("scrollPage.wav", "SoundController.scrollPage", "a drag begins on the shop, level or room list",
        ScrollPage());
    add("collectFx.wav", "SoundController.collectFx",
        "a reward is collected: unlocked item, shop item, free coins", Collect());
    add("collectDailyBonusFx.wav", "SoundController.collectDailyBonusFx", "a daily reward is claimed",
        CollectDailyBonus());
    add("collectDailyQuestFx.wav", "SoundController.collectDailyQuestFx",
        "a daily quest or a trophy is claimed", CollectDailyQuest());
    add("spinButton.wav", "SoundController.spinButton", "the lucky wheel starts turning", SpinButton());
    add("selectItem.wav", "SoundController.selectItem", "a shop item, room item or vehicle is selected",
        SelectItem());
    add("coinFlyFx.wav", "SoundController.coinFlyFx", "the coin fly-in starts", CoinFly());
    add("unlockItemPopup.wav", "SoundController.unlockItemPopup", "the item-unlock popup opens",
        UnlockItemPopup());
    // Both win jingles name the same clip list, as alternatives for one moment.
    add("winPopup1.wav", "SoundController.listSoundWinPopup", "win jingle, played when the win screen opens",
        WinPopup(1));
    add("winPopup2.wav", "SoundController.listSoundWinPopup", "win jingle, played when the win screen opens",
        WinPopup(2));
    add("losePopup.wav", "SoundController.listSoundLosePopup", "lose jingle", LosePopup());
    add("winSound.wav", "LevelSound.winSound", "a level's board is complete and its winning pose shows",
        LevelWin());
    add("sleepSounds.wav", "Room.sleepSounds", "the room character lies down to sleep", Sleep());
    add("soundChoose.wav", "RoomItem.soundChoose", "a piece of furniture in a room is tapped",
        RoomItemChoose());
    add("pop.wav", "PlaySoundOnEnable, LevelSound.PlaySound", "something appears in a scene", Pop());
    add("wrong.wav", "LevelSound.PlaySound", "a move in a level that does not fit", Wrong());
    return all;
}

SoundBuffer SoundEffects::TakeItem() {
    const int rate = kRate;
    SoundBuffer out(rate, 0.3);
    // A quick upward slide. The triangle layer below runs at exactly twice the pitch at both ends
    // (760 to 1640 against 380 to 820), so it stays an octave above and is heard as brightness,
    // not as a second note.
    out.Mix(Tone(Wave::Sine, 380.0, 820.0, 0.06, {0.002, 0.08, 0.6, 0.03}, 1.0f, rate, 0.07), 0.0);
    out.Mix(Tone(Wave::Triangle, 760.0, 1640.0, 0.05, {0.002, 0.04, 0.0, 0.02}, 0.25f, rate, 0.07), 0.0);
    return Finish(out, 0.6f, "TakeItem");
}

SoundBuffer SoundEffects::PutItem() {
    const int rate = kRate;
    SoundBuffer out(rate, 0.3);
    // The answer to TakeItem: the slide goes down instead of up, with a low thump under it and a
    // few milliseconds of filtered noise as the contact click.
    out.Mix(Tone(Wave::Sine, 620.0, 240.0, 0.03, {0.001, 0.05, 0.3, 0.03}, 1.0f, rate, 0.05), 0.0);
    out.Mix(Tone(Wave::Sine, 170.0, 120.0, 0.03, {0.001, 0.06, 0.0, 0.04}, 0.6f, rate), 0.0);
    out.Mix(Noise(3, 0.004, {0.0005, 0.004, 0.0, 0.003}, 800.0, 5000.0, 0.35f, rate), 0.0);
    return Finish(out, 0.65f, "PutItem");
}

SoundBuffer SoundEffects::HintButton() {
    const int rate = kLongRate;
    SoundBuffer out(rate, 1.4);
    const char* notes[] = {"E6", "G#6", "B6", "E7"};
    // The four notes of an E major chord start at 0, 0.055, 0.11 and 0.165 s, close enough to ring
    // into each other as one upward sweep.
    for (int i = 0; i < 4; ++i) out.Mix(Instruments::Bell(Synth::Hz(notes[i]), 0.2, 0.8f, rate), 0.055 * i);
    ToneParams shimmer;
    shimmer.freq = Synth::Hz("E7");
    shimmer.gate = 0.3;
    shimmer.env = {0.05, 0.2, 0.3, 0.15};
    shimmer.vibratoHz = 14.0;
    shimmer.vibratoSemitones = 0.3;
    shimmer.gain = 0.15f;
    out.Mix(Synth::Tone(shimmer, rate), 0.12);
    // Comes after the last Mix so that the bells and the shimmer are echoed alike. The last copy
    // is 0.27 s late, which the 1.4 s buffer has to hold.
    out.Echo(0.09, 0.35f, 3);
    return Finish(out, 0.6f, "HintButton");
}

SoundBuffer SoundEffects::MainButton() {
    const int rate = kRate;
    SoundBuffer out(rate, 0.15);
    // The same octave pairing as in TakeItem, here falling: 1000 to 700 Hz with 2000 to 1400 Hz
    // above it.
    out.Mix(Tone(Wave::Sine, 1000.0, 700.0, 0.015, {0.001, 0.02, 0.0, 0.015}, 1.0f, rate, 0.025), 0.0);
    out.Mix(Tone(Wave::Triangle, 2000.0, 1400.0, 0.01, {0.0005, 0.008, 0.0, 0.006}, 0.25f, rate, 0.02), 0.0);
    return Finish(out, 0.5f, "MainButton");
}

SoundBuffer SoundEffects::PlayButton() {
    const int rate = kLongRate;
    SoundBuffer out(rate, 1.2);
    // One set of parameters serves both notes. Wave, duty and gain carry over to the second; only
    // pitch, gate and envelope are replaced.
    ToneParams pulse;
    pulse.wave = Wave::Square;
    pulse.duty = 0.25;
    pulse.freq = Synth::Hz("G5");
    pulse.gate = 0.06;
    pulse.env = {0.003, 0.05, 0.5, 0.03};
    pulse.gain = 0.4f;
    SoundBuffer ba = Synth::Tone(pulse, rate);
    // Filtered before it is mixed, so only the buzzy pulse is softened and the sine and bells keep
    // their full range.
    ba.LowPass(3500.0, 2);
    out.Mix(ba, 0.0);
    // Doubles the first note with a sine. It reads the pitch and envelope from `pulse`, so it has
    // to stay above the lines that change them.
    out.Mix(Tone(Wave::Sine, pulse.freq, 0.0, 0.06, pulse.env, 0.6f, rate), 0.0);
    pulse.freq = Synth::Hz("C6");
    pulse.gate = 0.12;
    pulse.env = {0.003, 0.15, 0.4, 0.12};
    SoundBuffer ding = Synth::Tone(pulse, rate);
    ding.LowPass(4000.0, 2);
    // The first note's gate ends at 0.06 s and this one starts at 0.08 s, leaving two separate
    // notes. The bells start at the same moment to give the second one its ring.
    out.Mix(ding, 0.08);
    out.Mix(Instruments::Bell(Synth::Hz("C6"), 0.3, 0.6f, rate), 0.08);
    out.Mix(Instruments::Bell(Synth::Hz("G6"), 0.3, 0.25f, rate), 0.08);
    return Finish(out, 0.7f, "PlayButton");
}

SoundBuffer SoundEffects::OpenSetting() {
    const int rate = kLongRate;
    SoundBuffer out(rate, 0.6);
    // Swish and tone both rise here. CloseSetting swaps the start and end frequencies of both, so
    // the two sounds form a pair; change them together.
    out.Mix(Whoosh(5, 0.15, 500.0, 3500.0, 0.5f, rate), 0.0);
    out.Mix(Tone(Wave::Sine, 520.0, 1040.0, 0.05, {0.002, 0.06, 0.3, 0.04}, 0.7f, rate, 0.06), 0.08);
    return Finish(out, 0.5f, "OpenSetting");
}

SoundBuffer SoundEffects::CloseSetting() {
    const int rate = kLongRate;
    SoundBuffer out(rate, 0.6);
    out.Mix(Whoosh(6, 0.15, 3500.0, 500.0, 0.5f, rate), 0.0);
    out.Mix(Tone(Wave::Sine, 1040.0, 520.0, 0.05, {0.002, 0.06, 0.3, 0.04}, 0.7f, rate, 0.06), 0.05);
    return Finish(out, 0.5f, "CloseSetting");
}

SoundBuffer SoundEffects::ScrollPage() {
    const int rate = kLongRate;
    SoundBuffer out(rate, 0.5);
    // With a single layer the gain of 1.0 has no effect on the result, as Finish rescales it. Its
    // peak of 0.35 is the lowest of the effects.
    out.Mix(Whoosh(7, 0.1, 1200.0, 2600.0, 1.0f, rate), 0.0);
    return Finish(out, 0.35f, "ScrollPage");
}

SoundBuffer SoundEffects::Collect() {
    const int rate = kLongRate;
    SoundBuffer out(rate, 1.6);
    const char* notes[] = {"C6", "E6", "G6", "C7"};
    // Starts at 0, 0.06, 0.12 and 0.18 s. The extra E7 below is placed at 0.18 to land together
    // with the last note.
    for (int i = 0; i < 4; ++i) out.Mix(Instruments::Bell(Synth::Hz(notes[i]), 0.25, 0.8f, rate), 0.06 * i);
    out.Mix(Instruments::Bell(Synth::Hz("E7"), 0.25, 0.35f, rate), 0.18);
    out.Mix(Noise(8, 0.2, {0.1, 0.15, 0.3, 0.1}, 6000.0, 0.0, 0.08f, rate), 0.12);
    out.Echo(0.1, 0.3f, 2);
    return Finish(out, 0.7f, "Collect");
}

SoundBuffer SoundEffects::CollectDailyBonus() {
    const int rate = kLongRate;
    SoundBuffer out(rate, 2.2);
    const char* run[] = {"C5", "E5", "G5"};
    ToneParams lead;
    lead.wave = Wave::Square;
    lead.duty = 0.3;
    // Shorter than the 0.08 s between notes, so the run is heard as separate steps.
    lead.gate = 0.07;
    lead.env = {0.003, 0.08, 0.6, 0.03};
    lead.gain = 0.35f;
    for (int i = 0; i < 3; ++i) {
        lead.freq = Synth::Hz(run[i]);
        SoundBuffer note = Synth::Tone(lead, rate);
        note.LowPass(4000.0, 2);
        out.Mix(note, 0.08 * i);
    }
    // The top note starts at 0.24 s, the next step after 0, 0.08 and 0.16, so the run flows
    // straight into it. Vibrato is set only now, which keeps the three short notes steady.
    lead.freq = Synth::Hz("C6");
    lead.gate = 0.45;
    lead.env = {0.005, 0.3, 0.5, 0.15};
    lead.vibratoHz = 6.0;
    lead.vibratoSemitones = 0.15;
    lead.vibratoDelay = 0.15;
    SoundBuffer top = Synth::Tone(lead, rate);
    top.LowPass(4000.0, 2);
    out.Mix(top, 0.24);
    for (const char* note : {"C6", "E6", "G6"})
        out.Mix(Instruments::Bell(Synth::Hz(note), 0.5, 0.45f, rate), 0.24);
    // The bell chord and this bass note share the top note's start time; moving one means moving
    // all of them.
    out.Mix(Instruments::Bass(Synth::Hz("C3"), 0.5, 0.6f, rate), 0.24);
    const char* sparkle[] = {"C7", "G7", "E7"};
    // Three faint bells at 0.45, 0.55 and 0.65 s, while the chord is still held.
    for (int i = 0; i < 3; ++i)
        out.Mix(Instruments::Bell(Synth::Hz(sparkle[i]), 0.1, 0.25f, rate), 0.45 + 0.1 * i);
    return Finish(out, 0.75f, "CollectDailyBonus");
}

SoundBuffer SoundEffects::CollectDailyQuest() {
    const int rate = kLongRate;
    SoundBuffer out(rate, 1.8);
    // Two single bells at 0 and 0.1 s lead to a G major chord at 0.22 s, with a quiet wavering G7
    // entering just after it.
    out.Mix(Instruments::Bell(Synth::Hz("G5"), 0.15, 0.7f, rate), 0.0);
    out.Mix(Instruments::Bell(Synth::Hz("D6"), 0.15, 0.7f, rate), 0.1);
    for (const char* note : {"G6", "B6", "D7"})
        out.Mix(Instruments::Bell(Synth::Hz(note), 0.4, 0.5f, rate), 0.22);
    ToneParams shimmer;
    shimmer.freq = Synth::Hz("G7");
    shimmer.gate = 0.35;
    shimmer.env = {0.08, 0.2, 0.4, 0.15};
    shimmer.vibratoHz = 12.0;
    shimmer.vibratoSemitones = 0.25;
    shimmer.gain = 0.1f;
    out.Mix(Synth::Tone(shimmer, rate), 0.25);
    return Finish(out, 0.7f, "CollectDailyQuest");
}

SoundBuffer SoundEffects::SpinButton() {
    const int rate = kLongRate;
    // A ratchet that starts fast and slows as the wheel does.
    SoundBuffer out(rate, 3.0);
    out.Mix(Whoosh(9, 0.3, 400.0, 2000.0, 0.6f, rate), 0.0);
    // The tick and the clack are rendered once and mixed in again for each notch, with only their
    // level changing.
    const SoundBuffer tick =
        Tone(Wave::Triangle, 1800.0, 1500.0, 0.004, {0.0005, 0.008, 0.0, 0.005}, 1.0f, rate);
    const SoundBuffer clack = Noise(10, 0.003, {0.0005, 0.004, 0.0, 0.003}, 2500.0, 0.0, 0.5f, rate);
    double interval = 0.045;
    // The old interval is added before it grows by 7%, so the first ticks fall at 0.05, 0.095 and
    // about 0.143 s. There are 24 ticks; the last is near 2.45 s and the gap before it is about
    // 0.2 s. The 3 s buffer leaves room for it to fade.
    for (double t = 0.05; t < 2.6; t += interval, interval *= 1.07) {
        // Falls in a straight line from about 0.99 at the first tick towards 0.6 at 2.6 s.
        const float gain = static_cast<float>(1.0 - 0.4 * t / 2.6);
        out.Mix(tick, t, gain);
        out.Mix(clack, t, gain);
    }
    return Finish(out, 0.55f, "SpinButton");
}

SoundBuffer SoundEffects::SelectItem() {
    const int rate = kLongRate;
    SoundBuffer out(rate, 0.8);
    // Settles on 1320 Hz almost at once. The two layers below sit at 2640 and 660 Hz, an octave
    // above and below that final pitch.
    out.Mix(Tone(Wave::Sine, 1100.0, 1320.0, 0.04, {0.001, 0.12, 0.0, 0.1}, 1.0f, rate, 0.012), 0.0);
    out.Mix(Tone(Wave::Sine, 2640.0, 0.0, 0.02, {0.001, 0.05, 0.0, 0.04}, 0.25f, rate), 0.0);
    out.Mix(Tone(Wave::Triangle, 660.0, 0.0, 0.02, {0.001, 0.04, 0.0, 0.03}, 0.2f, rate), 0.0);
    return Finish(out, 0.55f, "SelectItem");
}

SoundBuffer SoundEffects::CoinFly() {
    const int rate = kLongRate;
    // A handful of bright two-tone tings, each a fifth apart, in a quick falling spray.
    SoundBuffer out(rate, 1.2);
    // Ratios to G6, paired by index with the start times below; both lists need six entries to
    // match the loop.
    const double pitch[] = {1.0, 1.06, 1.12, 1.06, 1.19, 1.12};
    const double times[] = {0.0, 0.08, 0.15, 0.23, 0.3, 0.38};
    float gain = 1.0f;
    // Each coin is 0.85 times as loud as the one before, so the sixth plays at about 0.44.
    for (int i = 0; i < 6; ++i, gain *= 0.85f) {
        const double hz = Synth::Hz("G6") * pitch[i];
        out.Mix(Tone(Wave::Sine, hz, 0.0, 0.02, {0.001, 0.08, 0.0, 0.07}, gain * 0.7f, rate), times[i]);
        // 1.5 times the pitch is a fifth up, and 35 ms later: the second half of the ting.
        out.Mix(Tone(Wave::Sine, hz * 1.5, 0.0, 0.02, {0.001, 0.1, 0.0, 0.08}, gain * 0.6f, rate),
                times[i] + 0.035);
        // A separate seed for each coin keeps the six clicks from sounding identical.
        out.Mix(Noise(20 + i, 0.003, {0.0005, 0.004, 0.0, 0.003}, 5000.0, 0.0, gain * 0.2f, rate), times[i]);
    }
    return Finish(out, 0.6f, "CoinFly");
}

SoundBuffer SoundEffects::UnlockItemPopup() {
    const int rate = kLongRate;
    SoundBuffer out(rate, 2.0);
    out.Mix(Whoosh(11, 0.25, 300.0, 4000.0, 0.5f, rate), 0.0);
    // A short G major chord at 0.22 s resolves to C major at 0.34 s, which gives the reveal its
    // sense of arrival. The swish before it leads into the first chord.
    for (const char* note : {"G5", "B5", "D6"})
        out.Mix(Instruments::Pluck(Synth::Hz(note), 0.08, 0.5f, rate), 0.22);
    for (const char* note : {"C6", "E6", "G6"}) {
        out.Mix(Instruments::Bell(Synth::Hz(note), 0.5, 0.45f, rate), 0.34);
        out.Mix(Instruments::Lead(Synth::Hz(note), 0.45, 0.25f, rate), 0.34);
    }
    out.Mix(Noise(12, 0.3, {0.15, 0.2, 0.3, 0.15}, 6000.0, 0.0, 0.06f, rate), 0.34);
    return Finish(out, 0.7f, "UnlockItemPopup");
}

SoundBuffer SoundEffects::WinPopup(int variant) {
    const int rate = kLongRate;
    // 1 selects the first jingle; any other value gives the second. They return Render's result
    // directly, since it sets the peak and trims the tail itself.
    if (variant == 1) {
        // C major: a quick run up to a held top C over its chord.
        Sequencer seq(150.0, 4, 2, rate, 2.0);
        // At 150 beats per minute a beat lasts 0.4 s, so two bars take 3.2 s, with 2 s more for
        // ringing. Tokens without a length keep the last one, so E5 and G5 are half beats too. The
        // lengths before the final C6 add up to 3.5 beats.
        seq.Play(Sequencer::Parse("C5:0.5 E5 G5 C6:1 r:0.5 G5:0.5 C6:3"), Instruments::Lead, 0.5f);
        // The rest of 3.5 beats puts the chord on the held C6. The bass line (1.5 + 1 + 1) and the
        // bell figure below reach the same beat, so a change to one table's lengths must be
        // matched in the others.
        seq.Play(Sequencer::Parse("r:3.5 C5+E5+G5:3"), Instruments::Bell, 0.3f);
        seq.Play(Sequencer::Parse("C3:1.5 G2:1 r:1 C3:3"), Instruments::Bass, 0.5f);
        seq.Play(Sequencer::Parse("r:3.5 C7:0.25 G6 E7 C7"), Instruments::Bell, 0.12f);
        // 32 steps make two bars of sixteenths, so over two bars the pattern plays once and does
        // not repeat.
        seq.Steps("x... .... x.o. x... | x... .... .... ....", Instruments::Kick, 0.45f, 0, 2);
        seq.Steps(".... x... ..oo x... | .... .... .... ....", Instruments::Snare, 0.25f, 0, 2);
        return seq.Render(0.8f);
    }
    // F major: three repeated notes, then a climb to a held C with a bell ringing above it.
    Sequencer seq(140.0, 4, 2, rate, 2.0);
    seq.Play(Sequencer::Parse("F5:0.5 F5 F5 C5 F5:1 A5 C6:3"), Instruments::Lead, 0.5f);
    // Starts with the melody's F5 on beat 2 and moves in step above it: A5 over F5, C6 over A5, F6
    // over C6. All four note tables reach their long last note on beat 4, the start of the second
    // bar.
    seq.Play(Sequencer::Parse("r:2 A5:1 C6:1 F6:3"), Instruments::Bell, 0.2f);
    seq.Play(Sequencer::Parse("r:4 F4+A4+C5:3"), Instruments::Marimba, 0.25f);
    seq.Play(Sequencer::Parse("F2:1 C3:1 F2:1 C3:1 F2:3"), Instruments::Bass, 0.5f);
    seq.Steps("x... x... x... x.x. | x... .... .... ....", Instruments::Kick, 0.4f, 0, 2);
    seq.Steps("..o. ..o. ..o. oooo | .... .... .... ....", Instruments::Snare, 0.2f, 0, 2);
    return seq.Render(0.8f);
}

SoundBuffer SoundEffects::LosePopup() {
    const int rate = kLongRate;
    // Four sagging notes; the last one wobbles. Soft, so that losing never feels harsh.
    SoundBuffer out(rate, 2.6);
    const char* notes[] = {"G4", "F#4", "F4", "E4"};
    for (int i = 0; i < 4; ++i) {
        const bool last = i == 3;
        ToneParams params;
        params.wave = Wave::Square;
        params.freq = Synth::Hz(notes[i]);
        // Each note sinks a little while it sounds: 0.985 is about a quarter of a semitone, 0.97
        // about half of one. The notes themselves step down a semitone at a time.
        params.freqEnd = params.freq * (last ? 0.97 : 0.985);
        params.gate = last ? 0.9 : 0.26;
        params.env = {0.02, 0.2, 0.7, 0.08};
        params.vibratoHz = last ? 5.0 : 0.0;
        params.vibratoSemitones = last ? 0.35 : 0.0;
        params.vibratoDelay = 0.1;
        params.gain = 0.3f;
        SoundBuffer reed = Synth::Tone(params, rate);
        reed.LowPass(1200.0, 2);
        // The same parameters make a second layer, so pitch, sag and wobble match the square wave
        // exactly and the two fuse. The low-pass has already run, so it touches only the square.
        params.wave = Wave::Triangle;
        params.gain = 0.7f;
        reed.Mix(Synth::Tone(params, rate), 0.0);
        // Starts 0.32 s apart with gates of 0.26 s leave a small gap; the last note begins at 0.96
        // s and is held for 0.9 s.
        out.Mix(reed, 0.32 * i);
    }
    return Finish(out, 0.55f, "LosePopup");
}

SoundBuffer SoundEffects::LevelWin() {
    const int rate = kLongRate;
    SoundBuffer out(rate, 2.0);
    ToneParams rise;
    rise.freq = Synth::Hz("C5");
    // Slides up an octave and a fifth in 0.25 s. The first bell enters at 0.22 s, just before the
    // slide ends, so there is no hole between them.
    rise.freqEnd = Synth::Hz("G6");
    rise.glide = 0.25;
    rise.gate = 0.25;
    rise.env = {0.01, 0.3, 0.6, 0.1};
    rise.gain = 0.5f;
    out.Mix(Synth::Tone(rise, rate), 0.0);
    const char* notes[] = {"C6", "E6", "G6", "C7"};
    for (int i = 0; i < 4; ++i)
        out.Mix(Instruments::Bell(Synth::Hz(notes[i]), 0.4, 0.6f, rate), 0.22 + 0.04 * i);
    ToneParams shimmer;
    shimmer.freq = Synth::Hz("E7");
    shimmer.gate = 0.5;
    shimmer.env = {0.1, 0.3, 0.4, 0.2};
    shimmer.vibratoHz = 13.0;
    shimmer.vibratoSemitones = 0.3;
    shimmer.gain = 0.1f;
    out.Mix(Synth::Tone(shimmer, rate), 0.3);
    // Applied to the finished mix, so slide, bells and shimmer all repeat, at 0.3 and then 0.09 of
    // their level.
    out.Echo(0.12, 0.3f, 2);
    return Finish(out, 0.7f, "LevelWin");
}

SoundBuffer SoundEffects::Sleep() {
    // Two slow breaths: a gentle rattling snore in, a soft whistle out.
    const int rate = kLongRate;
    SoundBuffer out(rate, 4.0);
    for (int breath = 0; breath < 2; ++breath) {
        // The second breath starts at 1.6 s and its whistle at 2.55 s, well inside the 4 s buffer.
        const double at = 1.6 * breath;
        SoundBuffer in = Noise(30 + breath, 0.7, {0.35, 0.3, 0.8, 0.15}, 0.0, 700.0, 1.0f, rate);
        SoundBuffer hum = Tone(Wave::Triangle, 95.0, 85.0, 0.7, {0.35, 0.3, 0.8, 0.15}, 0.5f, rate);
        // Joined to the noise before the pulsing below, so both layers flutter together as one
        // snore.
        in.Mix(hum, 0.0);
        for (size_t i = 0; i < in.Size(); ++i) {
            const double t = static_cast<double>(i) / rate;
            // Makes the rattle by pulsing the level 28 times a second. The sine is first mapped to
            // 0..1, so the factor runs from 0.4 to 1.0 and the snore never drops out completely.
            in[i] *=
                static_cast<float>(0.4 + 0.6 * (0.5 + 0.5 * std::sin(2.0 * std::numbers::pi * 28.0 * t)));
        }
        out.Mix(in, at, 0.8f);
        SoundBuffer exhale = Noise(40 + breath, 0.6, {0.1, 0.3, 0.5, 0.2}, 0.0, 0.0, 1.0f, rate);
        // The falling centre turns the noise into an outward breath; the faint sine added below
        // gives it the whistle.
        exhale.BandSweep(900.0, 500.0, 1.5);
        out.Mix(exhale, at + 0.85, 0.4f);
        out.Mix(Tone(Wave::Sine, 1200.0, 900.0, 0.4, {0.1, 0.2, 0.5, 0.15}, 0.12f, rate, 0.5), at + 0.95);
    }
    return Finish(out, 0.4f, "Sleep");
}

SoundBuffer SoundEffects::RoomItemChoose() {
    const int rate = kLongRate;
    SoundBuffer out(rate, 0.8);
    ToneParams boing;
    boing.freq = 280.0;
    boing.freqEnd = 520.0;
    boing.glide = 0.08;
    boing.gate = 0.15;
    boing.env = {0.003, 0.15, 0.3, 0.08};
    boing.vibratoHz = 9.0;
    boing.vibratoSemitones = 0.6;
    out.Mix(Synth::Tone(boing, rate), 0.0);
    // Reuses the slide an octave higher (560 to 1040 Hz) and quieter. Glide, envelope and vibrato
    // are shared, so both layers bounce together.
    boing.wave = Wave::Triangle;
    boing.freq *= 2.0;
    boing.freqEnd *= 2.0;
    boing.gain = 0.2f;
    out.Mix(Synth::Tone(boing, rate), 0.0);
    return Finish(out, 0.55f, "RoomItemChoose");
}

SoundBuffer SoundEffects::Pop() {
    const int rate = kRate;
    SoundBuffer out(rate, 0.25);
    // Climbs more than two octaves in 35 ms, too fast to be heard as a melody; it reads as a
    // bubble bursting, with the noise as its click.
    out.Mix(Tone(Wave::Sine, 300.0, 1400.0, 0.03, {0.001, 0.03, 0.0, 0.02}, 1.0f, rate, 0.035), 0.0);
    out.Mix(Noise(50, 0.003, {0.0005, 0.003, 0.0, 0.002}, 1500.0, 8000.0, 0.3f, rate), 0.0);
    return Finish(out, 0.55f, "Pop");
}

SoundBuffer SoundEffects::Wrong() {
    const int rate = kLongRate;
    SoundBuffer out(rate, 0.7);
    const char* notes[] = {"E4", "C4"};
    for (int i = 0; i < 2; ++i) {
        const double hz = Synth::Hz(notes[i]);
        // Two low notes, E4 then C4, each sinking by 3%. The triangle layer below repeats the same
        // pitch, gate and envelope so that it thickens the filtered square instead of standing
        // apart.
        SoundBuffer bonk = Tone(Wave::Square, hz, hz * 0.97, 0.1, {0.003, 0.1, 0.5, 0.04}, 0.35f, rate);
        bonk.LowPass(1200.0, 2);
        bonk.Mix(Tone(Wave::Triangle, hz, hz * 0.97, 0.1, {0.003, 0.1, 0.5, 0.04}, 0.7f, rate), 0.0);
        out.Mix(bonk, 0.14 * i);
    }
    return Finish(out, 0.5f, "Wrong");
}

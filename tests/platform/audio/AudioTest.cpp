/*
 * Checks sound playback twice over: on the silent driver, where sounds move on by the engine's
 * clock alone, and on SDL's disk driver, where clips are really decoded and mixed. The fixture
 * writes its own WAV tones to a temporary folder, loads one and puts a speaker in the scene. Tests
 * then step the engine by fractions of a second and compare positions with clip lengths. The
 * device is static state shared between tests, so setup closes it first and channel counts are
 * compared with a baseline.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/Mixer.h"
#include "platform/content/Assets.h"
#include "platform/content/Resources.h"
#include "platform/content/Template.h"
#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/time/Time.h"
#include "tests/support/TempFolder.h"

namespace {

// A mono WAV of a sine tone: 16-bit PCM, or 32-bit float, which only its decoder reads.
void WriteWav(const std::filesystem::path& file, double seconds, int rate = 22050, bool floats = false) {
    // Cut down to whole frames: 0.75 s at 22050 Hz is 16537.5, so 16537 are written, or 0.74998 s.
    const uint32_t frames = uint32_t(seconds * rate);
    const uint16_t bytes = floats ? 4 : 2;
    std::vector<char> samples(frames * bytes);
    for (uint32_t i = 0; i < frames; ++i) {
        const double v = 0.25 * std::sin(i * 2 * M_PI * 440 / rate);
        const float f = float(v);
        // The tone peaks at 0.25, so the 16-bit value stays within plus or minus 8000 and cannot
        // overflow.
        const int16_t n = int16_t(v * 32000);
        std::memcpy(samples.data() + i * bytes, floats ? static_cast<const void*>(&f) : &n, bytes);
    }
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    const uint32_t dataBytes = frames * bytes;
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the format chunk and 8
    // for the data chunk's header make 36.
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(floats ? 3 : 1);  // float or PCM
    u16(1);               // mono
    u32(uint32_t(rate));
    u32(uint32_t(rate) * bytes);
    u16(bytes);
    u16(uint16_t(bytes * 8));
    out.write("data", 4);
    u32(dataBytes);
    out.write(samples.data(), std::streamsize(dataBytes));
}

// Gives each test a new engine, folder and speaker; the beep lasts 0.5 s and the long tone 2 s,
// the lengths from which the timings below are worked out.
class AudioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        AudioDevice::Close();  // each test opens the device afresh
        AudioDevice::PreferSilent(true);
        Resources::SetRoot(folder.Path().string());  // the engine's run: gone with it
        WriteWav(folder.Path() / "Sounds" / "beep.wav", 0.5);
        WriteWav(folder.Path() / "Sounds" / "long.wav", 2.0, 11025);
        source = engine.GetScene().CreateObject("Speaker")->AddComponent<AudioSource>();
        beep = Assets::Load<AudioClip>("Sounds/beep.wav");
        ASSERT_TRUE(beep);
        // Taken after the reset and before anything plays, so tests can check how many channels
        // their own sounds add.
        channelsBefore_ = AudioDevice::ChannelsInUse();
    }

    // Members are destroyed in reverse order, so the folder, declared first, outlives the engine
    // and the clip read from it.
    TempFolder folder;
    Engine engine;
    AudioSource* source = nullptr;
    std::shared_ptr<AudioClip> beep;
    int channelsBefore_ = 0;
};

TEST_F(AudioTest, ClipsLoadByPathWithTheirLength) {
    EXPECT_FALSE(beep->Decoded()) << "a clip is decoded when it is first played, not when it loads";
    EXPECT_NEAR(beep->length, 0.5f, 1e-3);
    EXPECT_EQ(beep->name, "beep");
    EXPECT_EQ(beep->AssetPath(), "Sounds/beep.wav");
    auto longClip = Assets::Load<AudioClip>("Sounds/long");  // the extension may be left out
    ASSERT_TRUE(longClip);
    EXPECT_NEAR(longClip->length, 2.0f, 1e-3);
    EXPECT_EQ(Assets::Load<AudioClip>("Sounds/beep.wav"), beep) << "cached";

    // A file the header reader does not know gets its length from its decoder, samples left alone.
    WriteWav(folder.Path() / "Sounds" / "float.wav", 0.75, 22050, true);
    auto floatClip = Assets::Load<AudioClip>("Sounds/float.wav");
    ASSERT_TRUE(floatClip);
    EXPECT_NEAR(floatClip->length, 0.75f, 1e-3);
    EXPECT_FALSE(floatClip->Decoded());
}

// Headless runs play on the silent driver: what plays there is kept on the clock alone and nothing is
// decoded, neither clips, one-shots nor a streamed main clip.
TEST_F(AudioTest, TheSilentDriverDecodesNothing) {
    auto longClip = Assets::Load<AudioClip>("Sounds/long.wav");
    ASSERT_TRUE(longClip);
    source->clip = longClip;
    source->Play();
    source->PlayOneShot(beep);
    EXPECT_TRUE(AudioDevice::IsSilent());
    EXPECT_STREQ(AudioDevice::DriverName(), "dummy");
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "no device is opened to be silent";
    EXPECT_EQ(AudioDevice::ChannelsInUse(), channelsBefore_ + 2) << "each voice holds its channel";
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_FALSE(longClip->Decoded());
    EXPECT_FALSE(beep->Decoded());

    auto* music = engine.GetScene().CreateObject("Music")->AddComponent<AudioSource>();
    music->stream = true;
    music->loop = true;
    music->clip = longClip;
    music->Play();
    EXPECT_TRUE(music->IsStreaming());
    // Streaming claims the music slot even in silence; Stop must give it up, as checked at the
    // end.
    EXPECT_NE(AudioDevice::MusicOwner(), nullptr);
    engine.Advance(2.5);
    // The 2 s loop has wrapped once after 2.5 s, leaving 0.5 s, while the unlooped clip and the
    // beep on the first speaker are both over.
    EXPECT_NEAR(music->Time(), 0.5f, 1e-3);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_FALSE(longClip->Decoded());
    music->Stop();
    EXPECT_EQ(AudioDevice::MusicOwner(), nullptr);
}

// Follows the beep through 0.25, 0.45 and 0.5 s: it must hold its channel until the last step and
// give it back there without a Stop.
TEST_F(AudioTest, PlayReportsPlayingForTheClipsLengthOfUnscaledGameTime) {
    source->clip = beep;
    source->Play();
    EXPECT_TRUE(source->IsPlaying()) << "from the moment Play is called";
    EXPECT_EQ(AudioDevice::ChannelsInUse(), channelsBefore_ + 1);
    Time::timeScale = 0.0f;  // a paused game still hears its sounds end
    engine.Advance(0.25);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->Time(), 0.25f, 1e-4);
    engine.Advance(0.2);
    EXPECT_TRUE(source->IsPlaying());
    engine.Advance(0.05);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(AudioDevice::ChannelsInUse(), channelsBefore_);
    Time::timeScale = 1.0f;

    // Play again restarts; Stop ends it at once.
    source->Play();
    engine.Advance(0.3);
    // Without a restart the beep would be over at 0.5 s; 0.6 s pass in total here, so still
    // playing proves that the second Play began from zero.
    source->Play();
    engine.Advance(0.3);
    EXPECT_TRUE(source->IsPlaying());
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(AudioDevice::ChannelsInUse(), channelsBefore_);
}

TEST_F(AudioTest, LoopingAndPausedSources) {
    source->clip = beep;
    source->loop = true;
    source->Play();
    engine.Advance(1.8);
    EXPECT_TRUE(source->IsPlaying());
    // 1.8 s is three full rounds of 0.5 s plus 0.3 s.
    EXPECT_NEAR(source->Time(), 0.3f, 1e-3);

    source->loop = false;
    source->Play();
    engine.Advance(0.2);
    source->Pause();
    EXPECT_FALSE(source->IsPlaying());
    // The pause lasts twice as long as the clip, yet the position must stay at 0.2 s.
    engine.Advance(1.0);
    source->UnPause();
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->Time(), 0.2f, 1e-3);
    // Leaves 0.1 s to play: after 0.05 s the sound is still on, after 0.11 s it has ended.
    source->SetTime(0.4f);
    engine.Advance(0.05);
    EXPECT_TRUE(source->IsPlaying());
    engine.Advance(0.06);
    EXPECT_FALSE(source->IsPlaying());
}

// Counted from the first shot, the beeps end at 0.5 and 0.6 s and the long clip at 2.1 s, so the
// checks at 0.55 and 0.65 s find two voices and then one.
TEST_F(AudioTest, OneShotsOverlapAndStopCutsThemAll) {
    auto longClip = Assets::Load<AudioClip>("Sounds/long.wav");
    source->volume = 0.37f;
    source->PlayOneShot(beep);
    engine.Advance(0.1);
    source->PlayOneShot(beep, 0.5f);
    source->PlayOneShot(longClip);
    EXPECT_EQ(source->PlayingOneShots().size(), 3u);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_FALSE(source->clip) << "one-shots leave the main clip alone";
    engine.Advance(0.45);  // the first beep ended, the second has 0.05 s left
    EXPECT_EQ(source->PlayingOneShots().size(), 2u);
    engine.Advance(0.1);
    ASSERT_EQ(source->PlayingOneShots().size(), 1u);
    EXPECT_EQ(source->PlayingOneShots()[0], longClip);
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(source->PlayingOneShots().empty());
    EXPECT_EQ(source->volume, 0.37f);
    EXPECT_EQ(AudioDevice::ChannelsInUse(), channelsBefore_);
}

TEST_F(AudioTest, DeactivationStopsAndContentPlaysOnAwake) {
    source->clip = beep;
    source->Play();
    source->sceneObject()->SetActive(false);
    EXPECT_FALSE(source->IsPlaying());
    LogCapture log;
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(log.Contains("AudioSource.Play on Speaker: the source is disabled or its object inactive",
                             LogLevel::Warning));

    auto t = Template::Parse("Test/Jingle", R"({ "name": "Jingle", "components": [
        { "type": "AudioSource", "fields": { "clip": "Sounds/beep.wav", "volume": 0.25, "loop": true,
                                            "playOnAwake": true, "mute": true } } ] })");
    // Starts at -1 so that the zero checked below can only come from Instantiate.
    int errors = -1;
    SceneObject* jingle = t->Instantiate(nullptr, &errors);
    EXPECT_EQ(errors, 0);
    auto* s = jingle->GetComponent<AudioSource>();
    EXPECT_EQ(s->clip, beep);
    EXPECT_EQ(s->volume, 0.25f);
    EXPECT_TRUE(s->mute);
    EXPECT_TRUE(s->IsPlaying()) << "muted still plays";
    // Twice the clip's length, so only the loop flag read from the template keeps it playing.
    engine.Advance(1.0);
    EXPECT_TRUE(s->IsPlaying());
}

TEST_F(AudioTest, AMissingClipLogsAnErrorAndNothingPlays) {
    LogCapture log;
    EXPECT_FALSE(Assets::Load<AudioClip>("Sounds/none.wav"));
    EXPECT_TRUE(log.Contains("AudioClip not found: Sounds/none.wav", LogLevel::Error));
    auto t = Template::Parse("Test/Missing", R"({ "name": "Broken", "components": [
        { "type": "AudioSource", "fields": { "clip": "Sounds/none.wav" } } ] })");
    int errors = 0;
    // A clip that fails to load counts as one error, but the object is still built, with its clip
    // left empty.
    SceneObject* broken = t->Instantiate(nullptr, &errors);
    ASSERT_TRUE(broken);
    EXPECT_EQ(errors, 1);
    auto* s = broken->GetComponent<AudioSource>();
    EXPECT_FALSE(s->clip);
    s->Play();
    s->PlayOneShot(nullptr);
    EXPECT_FALSE(s->IsPlaying());
    engine.Advance(0.1);
    EXPECT_TRUE(log.Contains("AudioSource.Play on Broken: no clip", LogLevel::Warning));

    // A file that is there but is no sound.
    std::ofstream(folder.Path() / "Sounds" / "junk.wav") << "not a sound";
    // The temporary stream above closes at the end of its statement, so the text is in the file
    // before the load.
    EXPECT_FALSE(Assets::Load<AudioClip>("Sounds/junk.wav"));
    EXPECT_TRUE(log.Contains("AudioClip Sounds/junk.wav could not be read", LogLevel::Error));
}

// A real device: SDL's disk driver, which writes the mixed output to a file in real time.
class AudioDeviceTest : public AudioTest {
  protected:
    // The output path and driver are set before the base setup, which closes the old device, so
    // the next opening finds both. The forced driver wins over the silent preference set there.
    void SetUp() override {
        output = folder.Path() / "out.raw";
        setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
        AudioDevice::ForceDriver("disk");
        AudioTest::SetUp();
    }
    void TearDown() override {
        // Sources go before the device they play on is closed. The environment variable belongs to
        // the whole process, so it is removed for later tests.
        engine.GetScene().Clear();
        AudioDevice::Close();
        AudioDevice::ForceDriver("");
        unsetenv("SDL_DISKAUDIOFILE");
        AudioTest::TearDown();
    }
    // Waits (a few seconds at most) until the device has written a sample that is not silence.
    bool OutputSounds() {
        // The device writes in its own time, so the file is polled: 300 tries 10 ms apart allow at
        // least 3 s. A file not there yet reads as empty and only costs a try.
        for (int tries = 0; tries < 300; ++tries) {
            std::ifstream in(output, std::ios::binary);
            std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            if (std::any_of(bytes.begin(), bytes.end(), [](char b) { return b != 0; })) return true;
            SDL_Delay(10);
        }
        return false;
    }

    std::filesystem::path output;
};

// The decoded sound is as long as its header said, a truncated file counting only what it holds.
TEST_F(AudioDeviceTest, EffectsDecodeOnFirstPlayAsLongAsTheirHeaderSaid) {
    WriteWav(folder.Path() / "Sounds" / "cut.wav", 1.0);
    // Keeps the 44-byte header, 5512 whole samples and half of another, while the header still
    // claims 22050: 5512 / 22050 is 0.24998 s, the length expected below.
    std::filesystem::resize_file(folder.Path() / "Sounds" / "cut.wav", 44 + 2 * 5512 + 1);
    for (const char* name : {"Sounds/long.wav", "Sounds/cut.wav"}) {
        SCOPED_TRACE(name);
        auto clip = Assets::Load<AudioClip>(name);
        ASSERT_TRUE(clip);
        const float fromHeader = clip->length;
        EXPECT_FALSE(clip->Decoded());
        source->PlayOneShot(clip);
        // On the silent driver nothing would decode, so a fallback to it must stop the test here.
        ASSERT_STREQ(AudioDevice::DriverName(), "disk");
        EXPECT_TRUE(clip->Decoded());
        EXPECT_NEAR(clip->length, fromHeader, 1e-3);
    }
    EXPECT_NEAR(Assets::Load<AudioClip>("Sounds/cut.wav")->length, 0.25f, 1e-3);
    EXPECT_FALSE(beep->Decoded()) << "never played";
    EXPECT_TRUE(OutputSounds());
}

// Music plays from its file through the device's one stream, with the source's volume, pause and
// stop; a second streaming source meanwhile decodes its clip instead.
TEST_F(AudioDeviceTest, MusicStreamsFromItsFile) {
    auto longClip = Assets::Load<AudioClip>("Sounds/long.wav");
    source->stream = true;
    source->loop = true;
    source->volume = 0.5f;
    source->clip = longClip;
    source->Play();
    ASSERT_TRUE(source->IsStreaming());
    EXPECT_EQ(Mixer::Api().PlayingMusic(), 1);
    // Passing -1 only reads the volume; half of SDL_mixer's maximum of 128 is 64.
    EXPECT_EQ(Mixer::Api().VolumeMusic(-1), MIX_MAX_VOLUME / 2);
    EXPECT_FALSE(longClip->Decoded());
    EXPECT_EQ(AudioDevice::ChannelsInUse(), channelsBefore_) << "no channel either";
    EXPECT_TRUE(OutputSounds());

    source->mute = true;
    engine.Advance(0.1);
    EXPECT_EQ(Mixer::Api().VolumeMusic(-1), 0);
    source->Pause();
    EXPECT_EQ(Mixer::Api().PausedMusic(), 1);
    source->UnPause();
    EXPECT_EQ(Mixer::Api().PausedMusic(), 0);
    source->SetTime(1.5f);
    EXPECT_NEAR(source->Time(), 1.5f, 1e-3);
    EXPECT_EQ(Mixer::Api().PlayingMusic(), 1);

    // The stream has one owner at a time, so this source falls back to a decoded clip and still
    // plays.
    auto* other = engine.GetScene().CreateObject("Other")->AddComponent<AudioSource>();
    other->stream = true;
    other->clip = beep;
    other->Play();
    EXPECT_FALSE(other->IsStreaming());
    EXPECT_TRUE(beep->Decoded());
    EXPECT_TRUE(other->IsPlaying());

    source->Stop();
    EXPECT_EQ(Mixer::Api().PlayingMusic(), 0);
    EXPECT_EQ(AudioDevice::MusicOwner(), nullptr);
    // The choice is made anew when Play is called: the same source that decoded before now gets
    // the stream.
    other->Play();
    EXPECT_TRUE(other->IsStreaming()) << "the stream is free again";
}

}  // namespace

/*
 * Plays the sound controller in a silent engine and follows its music source through time: fades,
 * ducking, the stored switches, the ready gate and application pauses. The controller is built
 * from a JSON template, and Advance then moves the engine to points just before and after each
 * expected change. Volumes in the middle of a fade are compared with a tolerance, since they
 * depend on where the last frame fell.
 */
#include "core/SoundController.h"

#include <gtest/gtest.h>

#include "core/LocalStorage.h"
#include "platform/audio/AudioDevice.h"
#include "platform/content/Template.h"
#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/storage/SettingsStore.h"
#include "platform/time/Time.h"
#include "tests/support/SceneTest.h"
#include "tests/support/TempFolder.h"

namespace {

// The controller as the main scene holds it: a music source, an effects source and one clip per
// list, so every random pick is known.
std::string ControllerJson(bool isReady) {
    return R"({ "name": "Sound",
      "components": [ { "type": "SoundController", "fields": {
          "backgroundAudioSource": "@Music#AudioSource", "audioSource": "@Fx#AudioSource",
          "listMusicMainMenu": ["Sounds/musicMainMenu.wav"], "listMusicGamePlay": ["Sounds/musicGamePlay.wav"],
          "listMusicShopDecor": ["Sounds/musicShopDecor.wav"], "listSoundWinPopup": ["Sounds/winPopup1.wav"],
          "mainButton": "Sounds/mainButton.wav", "isReady": )" +
           std::string(isReady ? "true" : "false") + R"( } } ],
      "children": [
        { "name": "Music", "components": [ { "type": "AudioSource", "fields": { "loop": true, "playOnAwake": false, "stream": true } } ] },
        { "name": "Fx", "components": [ { "type": "AudioSource", "fields": { "playOnAwake": false } } ] } ] })";
}

class SoundControllerTest : public SceneTest {
  protected:
    void SetUp() override { AudioDevice::PreferSilent(true); }

    // Gives null when the template does not parse. One frame is run before returning, so callers
    // get a controller that has already started.
    SoundController* Make(bool isReady = true) {
        auto t = Template::Parse("Test/Sound", ControllerJson(isReady));
        SceneObject* o = t ? t->Instantiate() : nullptr;
        engine.RunFrames(1);  // Start: the music volume is set
        return o ? o->GetComponent<SoundController>() : nullptr;
    }
    AudioSource& Music(SoundController* s) { return *s->backgroundAudioSource; }
    std::string ClipName(SoundController* s) {
        return Music(s).clip ? Music(s).clip->name : std::string("none");
    }
};

}  // namespace

// With no clip on the source there is nothing to fade out, so the first music skips the fade and
// no coroutine runs.
TEST_F(SoundControllerTest, FirstMusicStartsAtOnceAtFullVolume) {
    SoundController* s = Make();
    ASSERT_TRUE(s);
    EXPECT_EQ(SoundController::Instance.Get(), s);
    EXPECT_FLOAT_EQ(s->volSound, 1.0f);
    s->PlayBackgroundSound(s->listMusicMainMenu);
    EXPECT_EQ(ClipName(s), "musicMainMenu");
    EXPECT_TRUE(Music(s).IsPlaying());
    EXPECT_FLOAT_EQ(Music(s).volume, 1.0f);
    EXPECT_FALSE(s->coFadeBackgroundSound.IsRunning());
}

// The volume falls from 1 to 0 in the first second, the clip changes at the bottom, and the volume
// climbs back during the next second.
TEST_F(SoundControllerTest, MusicChangeFadesDownSwitchesAtOneSecondAndRisesByTwo) {
    SoundController* s = Make();
    s->PlayBackgroundSound(s->listMusicMainMenu);
    s->PlayBackgroundSound(s->listMusicGamePlay);
    EXPECT_TRUE(s->coFadeBackgroundSound.IsRunning());
    engine.Advance(0.5);
    EXPECT_NEAR(Music(s).volume, 0.5f, 0.05f);
    EXPECT_EQ(ClipName(s), "musicMainMenu");
    // Now at 0.95 s, still before the switch; the next advance reaches 1.05 s, just after it.
    engine.Advance(0.45);
    EXPECT_EQ(ClipName(s), "musicMainMenu");
    engine.Advance(0.1);
    EXPECT_EQ(ClipName(s), "musicGamePlay");
    EXPECT_TRUE(Music(s).IsPlaying());
    EXPECT_LT(Music(s).volume, 0.1f);
    engine.Advance(0.5);  // about 0.55 s into the rise
    EXPECT_NEAR(Music(s).volume, 0.55f, 0.03f);
    // At 2.05 s the rise is over and the coroutine has ended.
    engine.Advance(0.5);
    EXPECT_FLOAT_EQ(Music(s).volume, 1.0f);
    EXPECT_FALSE(s->coFadeBackgroundSound.IsRunning());
}

TEST_F(SoundControllerTest, ChangeDuringAFadeRestartsItFromTheCurrentClip) {
    SoundController* s = Make();
    s->PlayBackgroundSound(s->listMusicMainMenu);
    s->PlayBackgroundSound(s->listMusicGamePlay);
    engine.Advance(0.5);
    // Asked for half a second into the first fade, which it replaces: the game music must never be
    // heard.
    s->PlayBackgroundSound(s->listMusicShopDecor);
    // The first fade would have switched at 1 s; the new one switches 1 s after it began.
    engine.Advance(0.8);
    EXPECT_EQ(ClipName(s), "musicMainMenu");
    // 1.1 s into the new fade and 1.6 s after the first one began.
    engine.Advance(0.3);
    EXPECT_EQ(ClipName(s), "musicShopDecor");
    engine.Advance(1.0);
    EXPECT_FLOAT_EQ(Music(s).volume, 1.0f);
}

TEST_F(SoundControllerTest, MusicOffKeepsTheClipUntilTheTwoSecondFadeStopsIt) {
    SoundController* s = Make();
    s->PlayBackgroundSound(s->listMusicMainMenu);
    s->SetMusicEnable(false);
    EXPECT_EQ(SettingsStore::Current().GetInt(LocalStorage::MusicKey, -1), 0);
    // With music switched off this request is dropped: no fade begins and the menu clip plays on
    // at full volume.
    s->PlayBackgroundSound(s->listMusicGamePlay);
    engine.Advance(1.5);
    EXPECT_EQ(ClipName(s), "musicMainMenu");
    EXPECT_TRUE(Music(s).IsPlaying());
    EXPECT_FLOAT_EQ(Music(s).volume, 1.0f);

    LogCapture log;
    // This call, not the switch itself, starts the fade that takes the music away.
    s->UpdateSoundBackground();
    EXPECT_TRUE(log.Contains("update sound bg", LogLevel::Info));
    engine.Advance(0.9);
    EXPECT_EQ(ClipName(s), "musicMainMenu");
    // 1.1 s into the fade, the point where a change would have swapped clips; here the source is
    // left without one.
    engine.Advance(0.2);
    EXPECT_EQ(ClipName(s), "none");
    EXPECT_FALSE(Music(s).IsPlaying());
    // The volume returns to 1 even with no clip, so music started later is not left silent.
    engine.Advance(1.0);
    EXPECT_FLOAT_EQ(Music(s).volume, 1.0f);
}

TEST_F(SoundControllerTest, NotReadySilencesEffectsMusicAndOtherComponents) {
    SoundController* s = Make(false);
    s->PlayAudioClip(s->mainButton);
    s->PlayRandomAudioClip(s->listSoundWinPopup);
    s->PlayBackgroundSound(s->listMusicMainMenu);
    s->UpdateSoundBackground();
    engine.RunFrames(2);
    EXPECT_TRUE(s->audioSource->PlayingOneShots().empty());
    EXPECT_EQ(ClipName(s), "none");
    EXPECT_FALSE(s->coFadeBackgroundSound.IsRunning());
    EXPECT_FALSE(SoundController::CanPlayOwnSound());

    // The flag is read at each call, so setting it opens the gate without rebuilding the
    // controller.
    s->isReady = true;
    EXPECT_TRUE(SoundController::CanPlayOwnSound());
    s->PlayAudioClip(s->mainButton);
    EXPECT_EQ(s->audioSource->PlayingOneShots().size(), 1u);
}

TEST_F(SoundControllerTest, EffectsSwitchIsStoredAndReadByTheNextRun) {
    SoundController* s = Make();
    s->SetSoundEnable(false);
    EXPECT_EQ(SettingsStore::Current().GetInt(LocalStorage::SoundKey, -1), 0);
    s->PlayAudioClip(s->mainButton);
    EXPECT_TRUE(s->audioSource->PlayingOneShots().empty());
    EXPECT_FALSE(SoundController::CanPlayOwnSound());

    // A second controller removes itself and leaves the first in charge.
    auto t = Template::Parse("Test/Sound", ControllerJson(true));
    // Held by a Ref, which empties when the second controller's object destroys itself.
    Ref<SceneObject> second(t->Instantiate());
    engine.RunFrames(1);
    EXPECT_EQ(SoundController::Instance.Get(), s);
    EXPECT_FALSE(second);

    // The first controller has to be gone before another is made, or the new one would remove
    // itself as a duplicate.
    Destroy(s->sceneObject());
    engine.RunFrames(1);
    EXPECT_FALSE(SoundController::Instance);
    SoundController* next = Make();
    // Only the effects switch was stored as off; the music switch still reads its default.
    EXPECT_FALSE(next->isSoundEnable);
    EXPECT_TRUE(next->isMusicEnable);
}

TEST_F(SoundControllerTest, WinJingleDucksTheMusicOneSecondDownSilentToThreeUpByFour) {
    SoundController* s = Make();
    s->PlayBackgroundSound(s->listMusicMainMenu);
    s->PlayWinPopup();
    ASSERT_EQ(s->audioSource->PlayingOneShots().size(), 1u);
    EXPECT_EQ(s->audioSource->PlayingOneShots()[0]->name, "winPopup1");
    engine.Advance(0.5);
    EXPECT_NEAR(Music(s).volume, 0.5f, 0.05f);
    // The checks fall at 1.05 s, 2.95 s, 3.5 s and 4.05 s: just silent, still silent, halfway up
    // and back at full volume.
    engine.Advance(0.55);
    EXPECT_FLOAT_EQ(Music(s).volume, 0.0f);
    engine.Advance(1.9);
    EXPECT_FLOAT_EQ(Music(s).volume, 0.0f);
    engine.Advance(0.55);
    EXPECT_NEAR(Music(s).volume, 0.5f, 0.05f);
    engine.Advance(0.55);
    EXPECT_FLOAT_EQ(Music(s).volume, 1.0f);
    EXPECT_EQ(ClipName(s), "musicMainMenu");  // ducking never changes the clip
}

TEST_F(SoundControllerTest, StopAudioClipNeedsTheGateStopCurrentSoundOnlyTheSwitch) {
    SoundController* s = Make();
    s->PlayAudioClip(s->mainButton);
    s->isReady = false;
    // Does nothing while isReady is false, so the one-shot keeps playing; StopCurrentSound ignores
    // that flag and ends it.
    s->StopAudioClip();
    EXPECT_EQ(s->audioSource->PlayingOneShots().size(), 1u);
    s->StopCurrentSound();
    EXPECT_TRUE(s->audioSource->PlayingOneShots().empty());
}

TEST_F(SoundControllerTest, TheMusicHoldsWhileTheApplicationIsPausedAndGoesOnWhereItWas) {
    SoundController* s = Make();
    s->PlayBackgroundSound(s->listMusicMainMenu);
    engine.Advance(1.0);
    engine.SetApplicationPaused(true);
    EXPECT_TRUE(Music(s).IsPaused());
    // The play position is noted so that two seconds of engine time can be shown not to move it.
    const float at = Music(s).Time();
    engine.Advance(2.0);
    EXPECT_FLOAT_EQ(Music(s).Time(), at);
    // A music change meanwhile switches the clip but keeps it held.
    s->PlayBackgroundSound(s->listMusicGamePlay);
    // Longer than the whole two-second fade, so the clip has been changed, yet the new one must
    // not start sounding before the application resumes.
    engine.Advance(2.5);
    EXPECT_EQ(ClipName(s), "musicGamePlay");
    EXPECT_TRUE(Music(s).IsPaused());
    EXPECT_FALSE(Music(s).IsPlaying());
    engine.SetApplicationPaused(false);
    EXPECT_FALSE(Music(s).IsPaused());
    EXPECT_TRUE(Music(s).IsPlaying());
}

// Resuming may undo only the pause that the application caused. Music someone had already paused
// stays that way, so the controller cannot simply unpause whatever it finds held.
TEST_F(SoundControllerTest, MusicPausedBeforeTheApplicationPauseStaysPausedAfterIt) {
    SoundController* s = Make();
    s->PlayBackgroundSound(s->listMusicMainMenu);
    Music(s).Pause();
    engine.SetApplicationPaused(true);
    engine.SetApplicationPaused(false);
    EXPECT_TRUE(Music(s).IsPaused());
}

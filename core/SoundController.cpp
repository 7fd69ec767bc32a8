/*
 * Plays one-shot effects and background music through two separate sources. Calls that start a
 * clip need isReady and the matching switch. A music change runs as a fade whose callback swaps
 * the clip at silence, and its handle is kept so that a newer change can stop it. Ducking runs in
 * routines of its own that write the same music volume. The pause flags are shared by the
 * application callback and every place that starts music.
 */
#include "core/SoundController.h"

#include <algorithm>

#include "core/LocalStorage.h"
#include "platform/content/StaticInstances.h"
#include "platform/content/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Random.h"
#include "platform/time/Time.h"

void SoundController::Describe(TypeBuilder<SoundController>& t) {
    t.Field("backgroundAudioSource", &SoundController::backgroundAudioSource)
        .Field("audioSource", &SoundController::audioSource)
        .Field("listMusicMainMenu", &SoundController::listMusicMainMenu)
        .Field("listMusicSelectLevel", &SoundController::listMusicSelectLevel)
        .Field("listMusicGamePlay", &SoundController::listMusicGamePlay)
        .Field("listMusicShopDecor", &SoundController::listMusicShopDecor)
        .Field("listSoundWinPopup", &SoundController::listSoundWinPopup)
        .Field("listSoundLosePopup", &SoundController::listSoundLosePopup)
        .Field("unlockItemPopup", &SoundController::unlockItemPopup)
        .Field("mainButton", &SoundController::mainButton)
        .Field("hintButton", &SoundController::hintButton)
        .Field("playButton", &SoundController::playButton)
        .Field("openSetting", &SoundController::openSetting)
        .Field("closeSetting", &SoundController::closeSetting)
        .Field("scrollPage", &SoundController::scrollPage)
        .Field("collectFx", &SoundController::collectFx)
        .Field("collectDailyBonusFx", &SoundController::collectDailyBonusFx)
        .Field("collectDailyQuestFx", &SoundController::collectDailyQuestFx)
        .Field("spinButton", &SoundController::spinButton)
        .Field("selectItem", &SoundController::selectItem)
        .Field("coinFlyFx", &SoundController::coinFlyFx)
        .Field("takeItem", &SoundController::takeItem)
        .Field("putItem", &SoundController::putItem)
        // The next three are overwritten at creation and before the first frame; listed so the
        // driver can read them.
        .Field("volSound", &SoundController::volSound)
        .Field("isSoundEnable", &SoundController::isSoundEnable)
        .Field("isMusicEnable", &SoundController::isMusicEnable)
        .Field("isReady", &SoundController::isReady);
    t.Method("StopAudioClip", &SoundController::StopAudioClip)
        .Method("StopCurrentSound", &SoundController::StopCurrentSound)
        .Method("StopBackgroundSound", &SoundController::StopBackgroundSound)
        .Method("UpdateSoundBackground", &SoundController::UpdateSoundBackground)
        .Method("PlayWinPopup", &SoundController::PlayWinPopup)
        .Method("PlayLosePopup", &SoundController::PlayLosePopup)
        .Method("ControlBGM", &SoundController::ControlBGM);
}
SLOTFIT_COMPONENT(SoundController);
SLOTFIT_STATIC_INSTANCE(SoundController, SoundController::Instance.Get());

bool SoundController::CanPlayOwnSound() {
    SoundController* s = Instance.Get();
    return s && s->isReady && s->isSoundEnable;
}

void SoundController::Awake() {
    if (!Instance.Claim(this, "SoundController")) {
        // One controller for the whole run: a later one removes itself.
        duplicate_ = true;
        Destroy(sceneObject());
        return;
    }
    isSoundEnable = LocalStorage::IsSoundEnable();
    isMusicEnable = LocalStorage::IsMusicEnable();
}

void SoundController::Start() {
    // A duplicate still waiting to be destroyed must not touch the music volume.
    if (duplicate_) return;
    volSound = 1.0f;
    SoundBackground();
}

void SoundController::OnDestroy() {
    Instance.Release(this);
}

// Changes the switch without stopping a clip that is sounding. Both stop methods return early once
// effects are off, so a caller that wants silence must stop the clip before passing false.
void SoundController::SetSoundEnable(bool value) {
    isSoundEnable = value;
    LocalStorage::SetIsSoundEnable(value);
}

void SoundController::SetMusicEnable(bool value) {
    isMusicEnable = value;
    LocalStorage::SetIsMusicEnable(value);
}

std::shared_ptr<AudioClip> SoundController::PickRandom(const ClipList& list, const char* what) {
    if (list.empty()) {
        Log::Warningf("SoundController: {} has no clips", what);
        return nullptr;
    }
    // The index relies on Range leaving out its upper bound: three clips give 0, 1 or 2.
    return list[size_t(Random::Range(0, int(list.size())))];
}

void SoundController::PlayAudioClip(const std::shared_ptr<AudioClip>& clip) {
    if (!isReady || !clip || !isSoundEnable) return;
    if (AudioSource* source = audioSource.Get()) source->PlayOneShot(clip, volSound);
}

void SoundController::PlayRandomAudioClip(const ClipList& list) {
    // Tested before the pick, so an empty list logs no warning while effects are off.
    if (!isReady || !isSoundEnable) return;
    std::shared_ptr<AudioClip> clip = PickRandom(list, "a jingle list");
    if (!clip) return;
    if (AudioSource* source = audioSource.Get()) source->PlayOneShot(clip, volSound);
}

void SoundController::StopAudioClip() {
    if (!isReady || !isSoundEnable) return;
    if (AudioSource* source = audioSource.Get()) source->Stop();
}

// Unlike StopAudioClip, this also works before isReady is set.
void SoundController::StopCurrentSound() {
    if (!isSoundEnable) return;
    if (AudioSource* source = audioSource.Get()) source->Stop();
}

// A fade stopped before its midpoint never runs its action, so its clip change or stop is dropped.
// The volume stays where the fade left it until something else writes it.
void SoundController::StopFade() {
    if (coFadeBackgroundSound.IsRunning()) StopRoutine(coFadeBackgroundSound);
    coFadeBackgroundSound = RoutineHandle();
}

void SoundController::PlayBackgroundSound(const ClipList& list) {
    if (!isReady || !isMusicEnable) return;
    AudioSource* source = backgroundAudioSource.Get();
    if (!source) {
        Log::Warning("SoundController: no music source");
        return;
    }
    // The clip doubles as the mark that music is loaded. StopBackgroundSound clears it at its
    // midpoint, so music switched on again after that also starts without a fade.
    if (!source->clip) {
        // The first music of the run starts at once, without a fade.
        std::shared_ptr<AudioClip> clip = PickRandom(list, "a music list");
        if (!clip) return;
        source->clip = clip;
        source->Play();
        HoldIfPaused(*source);
        return;
    }
    StopFade();
    Ref<AudioSource> music = backgroundAudioSource;
    // The callback runs about a second later, so it holds its own copy of the list and looks the
    // source up again. If the list is empty, the old clip plays on and fades back up.
    coFadeBackgroundSound = StartRoutine(IEFadeInSound(music, 2.0f, [this, music, list] {
        AudioSource* s = music.Get();
        std::shared_ptr<AudioClip> clip = PickRandom(list, "a music list");
        if (!s || !clip) return;
        s->clip = clip;
        s->Play();
        HoldIfPaused(*s);
    }));
}

void SoundController::StopBackgroundSound() {
    StopFade();
    Ref<AudioSource> music = backgroundAudioSource;
    coFadeBackgroundSound = StartRoutine(IEFadeInSound(music, 2.0f, [music] {
        if (AudioSource* s = music.Get()) {
            s->Stop();
            // Clearing the clip sends the next PlayBackgroundSound down its immediate path. The
            // rest of the fade raises the volume with nothing playing, which leaves the source
            // audible for that start.
            s->clip.reset();
        }
    }));
}

void SoundController::HoldIfPaused(AudioSource& music) {
    // Music that is already paused is left unmarked, so the resume does not restart what this
    // controller did not pause.
    if (!applicationPaused_ || music.IsPaused()) return;
    music.Pause();
    musicHeld_ = true;
}

void SoundController::OnApplicationPause(bool paused) {
    // Must be set before HoldIfPaused, which reads it.
    applicationPaused_ = paused;
    AudioSource* music = backgroundAudioSource.Get();
    if (paused) {
        if (music) HoldIfPaused(*music);
    } else if (musicHeld_) {
        // Cleared even when the source is gone, so a later resume does not act on an old hold.
        musicHeld_ = false;
        if (music) music->UnPause();
    }
}

// Call it after SetMusicEnable to make the switch heard. The off branch works because
// StopBackgroundSound does not test isMusicEnable.
void SoundController::UpdateSoundBackground() {
    Log::Info("update sound bg");
    if (!isReady) return;
    if (isMusicEnable)
        PlayBackgroundSound(listMusicMainMenu);
    else
        StopBackgroundSound();
}

void SoundController::PlayWinPopup() {
    ControlBGM(3.0f);
    PlayRandomAudioClip(listSoundWinPopup);
}

void SoundController::PlayLosePopup() {
    ControlBGM(3.0f);
    PlayRandomAudioClip(listSoundLosePopup);
}

// Both routines start together, so the delay counts from the start of the fall. With 3 s, the
// volume falls during the first second, stays at zero until 3 s and is full again at about 4 s. A
// delay under 1 s would have both writing the volume at once.
void SoundController::ControlBGM(float delay) {
    // Neither is kept in coFadeBackgroundSound: a music change does not cut a ducking short.
    StartRoutine(VolumeDown());
    StartRoutine(VolumeUp(delay));
}

void SoundController::SoundBackground() {
    if (AudioSource* s = backgroundAudioSource.Get()) s->volume = volSound;
}

void SoundController::UpdateVolume() {
    volSound = 1.0f;
    SoundBackground();
}

// Looks the source up on every write, so a routine that spans many frames copes with the source
// being destroyed meanwhile.
void SoundController::SetMusicVolume(const Ref<AudioSource>& source, float volume) {
    if (AudioSource* s = source.Get()) s->volume = volume;
}

// Source and action are taken by value because the routine outlives the call that starts it. With
// a duration of 2, half is 1, and 0.25 s into the fall the volume is 0.75 of volSound. A duration
// of 0 skips both loops and runs the action at once.
Routine SoundController::IEFadeInSound(Ref<AudioSource> source, float duration, Callback<> action) {
    const float half = duration / 2.0f;
    float t = 0.0f;
    while (t < half) {
        t += Time::deltaTime;
        // The last step can overshoot half; the clamp keeps the volume from going below zero.
        SetMusicVolume(source, volSound * (1.0f - std::clamp(t / half, 0.0f, 1.0f)));
        co_await NextFrame();
    }
    SetMusicVolume(source, 0.0f);
    if (action) action();
    t = 0.0f;
    while (t < half) {
        t += Time::deltaTime;
        SetMusicVolume(source, volSound * std::clamp(t / half, 0.0f, 1.0f));
        co_await NextFrame();
    }
    SetMusicVolume(source, 1.0f);
}

// The fall lasts 1 s, so t serves directly as the fraction: after 0.3 s the volume is 0.7 of
// volSound. The loop ends only after a write with t at 1 or more, which is exactly zero.
Routine SoundController::VolumeDown() {
    float t = 0.0f;
    do {
        t += Time::deltaTime;
        SetMusicVolume(backgroundAudioSource, volSound * (1.0f - std::clamp(t, 0.0f, 1.0f)));
        co_await NextFrame();
    } while (t < 1.0f);
}

Routine SoundController::VolumeUp(float delay) {
    co_await WaitSeconds{delay};
    float t = 0.0f;
    do {
        t += Time::deltaTime;
        // Computed from t alone, so the rise begins near zero even if a music fade raised the
        // volume during the wait.
        SetMusicVolume(backgroundAudioSource, volSound * std::clamp(t, 0.0f, 1.0f));
        co_await NextFrame();
    } while (t < 1.0f);
}

// The game's sound effects and background music: one source for overlapping one-shot effects, one for
// the looping music, the music lists per area and the named effect clips. It keeps the player's two
// switches in the settings store, changes music with a fade (1 s down, the switch, 1 s up) and ducks
// the music while a win or lose jingle plays.
//
// Other components that play a clip of their own ask first: SoundController::CanPlayOwnSound().
#pragma once

#include <memory>
#include <vector>

#include "core/Callback.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Component.h"
#include "platform/scene/InstanceSlot.h"
#include "platform/scene/Ref.h"

template <typename T>
class TypeBuilder;

class SoundController : public Component {
  public:
    using ClipList = std::vector<std::shared_ptr<AudioClip>>;

    static inline InstanceSlot<SoundController> Instance;

    Ref<AudioSource> backgroundAudioSource;  // the music
    Ref<AudioSource> audioSource;            // the effects
    ClipList listMusicMainMenu;
    ClipList listMusicSelectLevel;
    ClipList listMusicGamePlay;
    ClipList listMusicShopDecor;
    ClipList listSoundWinPopup;
    ClipList listSoundLosePopup;
    std::shared_ptr<AudioClip> unlockItemPopup;
    std::shared_ptr<AudioClip> mainButton;
    std::shared_ptr<AudioClip> hintButton;
    std::shared_ptr<AudioClip> playButton;
    std::shared_ptr<AudioClip> openSetting;
    std::shared_ptr<AudioClip> closeSetting;
    std::shared_ptr<AudioClip> scrollPage;
    std::shared_ptr<AudioClip> collectFx;
    std::shared_ptr<AudioClip> collectDailyBonusFx;
    std::shared_ptr<AudioClip> collectDailyQuestFx;
    std::shared_ptr<AudioClip> spinButton;
    std::shared_ptr<AudioClip> selectItem;
    std::shared_ptr<AudioClip> coinFlyFx;
    std::shared_ptr<AudioClip> takeItem;
    std::shared_ptr<AudioClip> putItem;
    float volSound = 1.0f;
    bool isSoundEnable = true;
    bool isMusicEnable = true;
    bool isReady = false;  // content opens the gate
    RoutineHandle coFadeBackgroundSound;

    static void Describe(TypeBuilder<SoundController>& t);

    // The gate for a component's own sounds: a live controller that is ready, with effects on.
    static bool CanPlayOwnSound();

    bool SoundEnable() const { return isSoundEnable; }
    void SetSoundEnable(bool value);
    bool MusicEnable() const { return isMusicEnable; }
    // The music itself changes only through UpdateSoundBackground.
    void SetMusicEnable(bool value);

    void PlayAudioClip(const std::shared_ptr<AudioClip>& clip);
    void PlayRandomAudioClip(const ClipList& list);
    void StopAudioClip();
    void StopCurrentSound();
    void PlayBackgroundSound(const ClipList& list);
    void StopBackgroundSound();
    void UpdateSoundBackground();
    void PlayWinPopup();
    void PlayLosePopup();
    void ControlBGM(float delay);
    void SoundBackground();
    void UpdateVolume();

    // 1 s down (half the duration), the midpoint action, 1 s up.
    Routine IEFadeInSound(Ref<AudioSource> source, float duration, Callback<> action);
    Routine VolumeDown();
    Routine VolumeUp(float delay);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    // The music holds while the application is in the background and goes on where it was.
    void OnApplicationPause(bool paused) override;

  private:
    // A clip picked uniformly from `list`; none (with a warning) when the list is empty.
    static std::shared_ptr<AudioClip> PickRandom(const ClipList& list, const char* what);
    void StopFade();
    void SetMusicVolume(const Ref<AudioSource>& source, float volume);

    // A music started while the application is paused waits for the resume too.
    void HoldIfPaused(AudioSource& music);

    bool duplicate_ = false;
    bool applicationPaused_ = false;
    bool musicHeld_ = false;  // this controller paused the music for the application pause
};

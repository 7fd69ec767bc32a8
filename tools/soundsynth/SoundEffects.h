// The sound effects and jingles: every named clip of the sound controller plus the level, room and
// scene clips. Taps and item moves are made at 44.1 kHz for crisp attacks; everything else at 22.05 kHz,
// which is plenty for these tones and halves their size.
#pragma once

#include <vector>

#include "tools/soundsynth/SoundAsset.h"

class SoundEffects {
  public:
    static constexpr int SampleRate = 44100;
    static constexpr int LongSampleRate = 22050;

    static std::vector<SoundAsset> All();

  private:
    static SoundBuffer TakeItem();
    static SoundBuffer PutItem();
    static SoundBuffer HintButton();
    static SoundBuffer MainButton();
    static SoundBuffer PlayButton();
    static SoundBuffer OpenSetting();
    static SoundBuffer CloseSetting();
    static SoundBuffer ScrollPage();
    static SoundBuffer Collect();
    static SoundBuffer CollectDailyBonus();
    static SoundBuffer CollectDailyQuest();
    static SoundBuffer SpinButton();
    static SoundBuffer SelectItem();
    static SoundBuffer CoinFly();
    static SoundBuffer UnlockItemPopup();
    static SoundBuffer WinPopup(int variant);
    static SoundBuffer LosePopup();
    static SoundBuffer LevelWin();
    static SoundBuffer Sleep();
    static SoundBuffer RoomItemChoose();
    static SoundBuffer Pop();
    static SoundBuffer Wrong();
};

// The background music: short loops in major keys with a simple melody, bass, chords and soft drums.
#pragma once

#include "tools/soundsynth/SoundBuffer.h"

class MusicLoops {
  public:
    static constexpr int SampleRate = 22050;

    // Relaxed marimba tune for a level, 128 BPM, C major.
    static SoundBuffer GamePlay();
    // Bouncy title tune for the main menu and the level list, 132 BPM, G major.
    static SoundBuffer MainMenu();
    // Cosy music-box waltz for the shop and the rooms, 112 BPM, F major.
    static SoundBuffer ShopDecor();
};

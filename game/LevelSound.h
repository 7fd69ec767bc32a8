// The level's own sounds: the win clip, and any clip content plays through PlaySound.
#pragma once

#include <memory>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

template <typename T>
class TypeBuilder;
class AudioSource;
class AudioClip;

class LevelSound : public Component {
  public:
    Ref<AudioSource> audioSource;
    std::shared_ptr<AudioClip> winSound;

    static void Describe(TypeBuilder<LevelSound>& t);

    void PlayWinSound();
    // Once on audioSource, when the sound controller lets components play their own sounds.
    void PlaySound(std::shared_ptr<AudioClip> clip);
};

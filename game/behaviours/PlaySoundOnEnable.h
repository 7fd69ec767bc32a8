// Plays this object's audio source _delay seconds after every activation, when the sound controller is
// ready and effects are on; stops it on deactivation. Give the source "playOnAwake": false.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Tween.h"

template <typename T>
class TypeBuilder;
class AudioSource;

class PlaySoundOnEnable : public Component {
  public:
    Ref<AudioSource> audioSource;  // taken from this object (and stopped) at creation
    float _delay = 0.0f;

    static void Describe(TypeBuilder<PlaySoundOnEnable>& t);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    Tween pending_;
};

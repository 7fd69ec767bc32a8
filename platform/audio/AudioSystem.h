// platform/audio: the audio device, clips and sources on SDL2_mixer. The system opens the device when
// the engine gets it and, each frame, lets sources drop finished voices and apply their volumes.
#pragma once

#include <vector>

#include "platform/scene/Engine.h"

class AudioSource;

class AudioSystem : public EngineSystem {
  public:
    AudioSystem();
    ~AudioSystem() override;

    static AudioSystem& Ensure(Engine& engine);

    void OnEndOfFrame() override;

    void Add(AudioSource* source);
    void Remove(AudioSource* source);
    size_t SourceCount() const { return sources_.size(); }

  private:
    std::vector<AudioSource*> sources_;
};

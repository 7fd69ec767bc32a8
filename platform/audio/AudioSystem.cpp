/*
 * Opens the audio device when created, then ticks every joined source at the end of each frame.
 * Sources add and remove themselves, and the list does not own them.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"

AudioSystem::AudioSystem() {
    AudioDevice::Open();
}

AudioSystem::~AudioSystem() {
    for (AudioSource* s : sources_) {
        s->Stop();
        // Cleared so that a source outliving the system does not call Remove on it.
        s->system_ = nullptr;
    }
}

AudioSystem& AudioSystem::Ensure(Engine& engine) {
    if (auto* s = engine.GetSystem<AudioSystem>()) return *s;
    return engine.AddSystem<AudioSystem>();
}

void AudioSystem::OnEndOfFrame() {
    for (AudioSource* s : sources_) s->Tick();
}

void AudioSystem::Add(AudioSource* source) {
    if (source->system_ == this) return;
    source->system_ = this;
    sources_.push_back(source);
}

void AudioSystem::Remove(AudioSource* source) {
    if (source->system_ != this) return;
    source->system_ = nullptr;
    sources_.erase(std::remove(sources_.begin(), sources_.end(), source), sources_.end());
}

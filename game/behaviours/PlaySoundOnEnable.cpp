/*
 * Ties an audio source to the object's activation through one delayed call, which OnEnable
 * replaces and OnDisable cancels.
 */
#include "game/behaviours/PlaySoundOnEnable.h"

#include "core/SoundController.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/TypeRegistry.h"
#include "platform/scene/SceneObject.h"
#include "ui/TaskUtil.h"

void PlaySoundOnEnable::Describe(TypeBuilder<PlaySoundOnEnable>& t) {
    t.Field("audioSource", &PlaySoundOnEnable::audioSource).Field("_delay", &PlaySoundOnEnable::_delay);
}
SLOTFIT_COMPONENT(PlaySoundOnEnable);

void PlaySoundOnEnable::Awake() {
    audioSource = sceneObject()->GetComponent<AudioSource>();
    if (AudioSource* s = audioSource.Get()) s->Stop();
}

void PlaySoundOnEnable::OnEnable() {
    // Keeps at most one play waiting.
    pending_.Kill();
    // The conditions are tested when the delay ends, so a sound setting changed in the meantime
    // still counts.
    pending_ = TaskUtil::Delay(_delay, [this] {
                   AudioSource* s = audioSource.Get();
                   if (s && SoundController::CanPlayOwnSound() && s->IsActiveAndEnabled()) s->Play();
               }).SetTarget(sceneObject());
}

void PlaySoundOnEnable::OnDisable() {
    // A play still waiting for its delay would sound on an inactive object.
    pending_.Kill();
    if (AudioSource* s = audioSource.Get()) s->Stop();
}

/*
 * Plays a level's clips through its own audio source, but only while the sound controller permits
 * it. The win sound takes the same path as other clips, so the one check covers both.
 */
#include "game/LevelSound.h"

#include "core/SoundController.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/TypeRegistry.h"

void LevelSound::Describe(TypeBuilder<LevelSound>& t) {
    t.Field("audioSource", &LevelSound::audioSource).Field("winSound", &LevelSound::winSound);
    t.Method("PlayWinSound", &LevelSound::PlayWinSound).Method("PlaySound", &LevelSound::PlaySound);
}
SLOTFIT_COMPONENT(LevelSound);

void LevelSound::PlayWinSound() {
    PlaySound(winSound);
}

void LevelSound::PlaySound(std::shared_ptr<AudioClip> clip) {
    // A missing clip or source means silence, not an error.
    if (!SoundController::CanPlayOwnSound() || !clip) return;
    if (AudioSource* source = audioSource.Get()) source->PlayOneShot(clip);
}

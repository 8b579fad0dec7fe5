// The audio sources behind Sounds.
#include "data/sound_player.h"

#include "platform/engine.h"

namespace {

// A child object holding one audio source.
eng::Ref<eng::AudioSource> MakeSource(eng::Transform& parent, const char* name) {
  eng::SceneObject& object = eng::CreateObject(name, &parent);
  return eng::Ref<eng::AudioSource>(object.AddComponent<eng::AudioSource>());
}

}  // namespace

SoundPlayer::SoundPlayer() {
  eng::SceneObject& object = eng::CreateObject("SoundPlayer");
  eng::DontDestroyOnLoad(object);
  object_ = &object;
  effectSource = MakeSource(object.transform(), "EffectSound");
  musicSource = MakeSource(object.transform(), "BGMSound");
}

SoundPlayer::~SoundPlayer() {
  if (eng::SceneObject* object = object_.get()) eng::Destroy(object);
}

void SoundPlayer::PlayBackgroundMusic(const SoundEntry& entry, bool loop) {
  eng::AudioSource* source = musicSource.get();
  if (!source) return;
  if (source->isPlaying()) source->Stop();
  // Assigned even when null, so music whose clip did not load leaves the source without a clip
  // instead of resuming the previous piece.
  source->clip = entry.clip;
  source->loop = loop;
  source->playOnAwake = false;
  source->volume = entry.volume;
  source->Play();
}

void SoundPlayer::PlayEffect(const SoundEntry& entry, bool loop) {
  eng::AudioSource* source = effectSource.get();
  if (!source) return;
  if (!loop) {
    // The volume is given for this one shot only; the source's own clip, loop flag and volume stay
    // as a looping effect set them.
    if (entry.clip) source->PlayOneShot(entry.clip, entry.volume);
    source->pitch = 1.0f;
    return;
  }
  // A looping effect takes the source's single clip slot, so a second one replaces the first,
  // while one-shots leave that slot alone.
  source->clip = entry.clip;
  source->loop = true;
  source->playOnAwake = false;
  source->volume = entry.volume;
  source->Play();
}

void SoundPlayer::StopBackgroundMusic() {
  if (eng::AudioSource* source = musicSource.get()) source->Stop();
}

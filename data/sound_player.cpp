// The audio sources behind SoundManager, and the find-or-create accessor.
#include "data/sound_player.h"

#include "data/find_or_create.h"
#include "platform/engine.h"

eng::Ref<SoundPlayer> SoundPlayer::sInstance;

namespace {

// A child object holding one audio source.
eng::Ref<eng::AudioSource> MakeSource(eng::Transform& parent, const char* name) {
  eng::SceneObject& object = eng::CreateObject(name, &parent);
  return eng::Ref<eng::AudioSource>(object.AddComponent<eng::AudioSource>());
}

}  // namespace

SoundPlayer* SoundPlayer::GetInst() { return FindOrCreateInstance(sInstance, "SoundPlayer"); }

void SoundPlayer::Awake() {
  if (!KeepFirstInstance(sInstance, *this)) return;
  if (!EffectSound_) EffectSound_ = MakeSource(transform(), "EffectSound");
  if (!BGMSound_) BGMSound_ = MakeSource(transform(), "BGMSound");
  if (!FastEffectSound_) FastEffectSound_ = MakeSource(transform(), "FastEffectSound");
}

void SoundPlayer::PlayBGM(const AudioInfoData& pAudioInfoData, bool Loop) {
  eng::AudioSource* source = BGMSound_.get();
  if (!source) return;
  if (source->isPlaying()) source->Stop();
  source->clip = pAudioInfoData.Clip_;
  source->loop = Loop;
  source->playOnAwake = false;
  source->volume = pAudioInfoData.VOLUME;
  source->Play();
}

void SoundPlayer::PlayEffect(const AudioInfoData& pAudioInfoData, bool Loop) {
  eng::AudioSource* source = EffectSound_.get();
  if (!source) return;
  if (!Loop) {
    if (pAudioInfoData.Clip_) source->PlayOneShot(pAudioInfoData.Clip_, pAudioInfoData.VOLUME);
    source->pitch = 1.0f;
    return;
  }
  source->clip = pAudioInfoData.Clip_;
  source->loop = true;
  source->playOnAwake = false;
  source->volume = pAudioInfoData.VOLUME;
  source->Play();
}

void SoundPlayer::StopBGM() {
  if (eng::AudioSource* source = BGMSound_.get()) source->Stop();
}

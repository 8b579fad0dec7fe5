// The audio sources behind SoundManager.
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
  EffectSound_ = MakeSource(object.transform(), "EffectSound");
  BGMSound_ = MakeSource(object.transform(), "BGMSound");
  FastEffectSound_ = MakeSource(object.transform(), "FastEffectSound");
}

SoundPlayer::~SoundPlayer() {
  if (eng::SceneObject* object = object_.get()) eng::Destroy(object);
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

// SoundPlayer: the game's three audio sources (effects, music, fast effects) on one scene
// object that survives scene changes, so the music keeps playing from scene to scene. A
// service of the engine, made on first use.
#pragma once

#include "data/sound_types.h"
#include "platform/audio_source.h"
#include "platform/object.h"
#include "platform/scene.h"

class SoundPlayer {
 public:
  eng::Ref<eng::AudioSource> EffectSound_;
  eng::Ref<eng::AudioSource> BGMSound_;
  eng::Ref<eng::AudioSource> FastEffectSound_;

  // Makes the object "SoundPlayer" with its sources; it is destroyed with the service.
  SoundPlayer();
  ~SoundPlayer();
  SoundPlayer(const SoundPlayer&) = delete;
  SoundPlayer& operator=(const SoundPlayer&) = delete;

  // Music: restarts the music source with the entry's clip and volume.
  void PlayBGM(const AudioInfoData& pAudioInfoData, bool Loop);
  // Effect: once over whatever sounds (Loop false), or as the source's looping clip.
  void PlayEffect(const AudioInfoData& pAudioInfoData, bool Loop);
  void StopBGM();

 private:
  eng::Ref<eng::SceneObject> object_;
};

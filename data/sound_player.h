// SoundPlayer: the scene component that owns the game's three audio sources (effects,
// music, fast effects). The first one seen in a run stays for the whole run, so the music
// keeps playing across scene changes; later copies remove their own object.
#pragma once

#include "data/sound_types.h"
#include "platform/audio_source.h"
#include "platform/object.h"
#include "platform/scene.h"

class SoundPlayer : public eng::Component {
 public:
  eng::Ref<eng::AudioSource> EffectSound_;
  eng::Ref<eng::AudioSource> BGMSound_;
  eng::Ref<eng::AudioSource> FastEffectSound_;

  // The player of this run: the registered one, else one found in the scene, else a new
  // object "SoundPlayer" with the component. Null only without an engine.
  static SoundPlayer* GetInst();

  // Registers the first instance (kept through scene loads, given any sources it lacks);
  // any other copy destroys its own object.
  void Awake() override;

  // Music: restarts the music source with the entry's clip and volume.
  void PlayBGM(const AudioInfoData& pAudioInfoData, bool Loop);
  // Effect: once over whatever sounds (Loop false), or as the source's looping clip.
  void PlayEffect(const AudioInfoData& pAudioInfoData, bool Loop);
  void StopBGM();

 private:
  static eng::Ref<SoundPlayer> sInstance;
};

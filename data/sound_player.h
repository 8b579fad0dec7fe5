// SoundPlayer: the game's two audio sources (effects and music) on one scene object that
// survives scene changes, so the music keeps playing from scene to scene. A service of the
// engine, made on first use.
#pragma once

#include "data/sound_list.h"
#include "platform/audio_source.h"
#include "platform/object.h"
#include "platform/scene.h"

class SoundPlayer {
 public:
  eng::Ref<eng::AudioSource> effectSource;
  eng::Ref<eng::AudioSource> musicSource;

  // Makes the object "SoundPlayer" with its sources; it is destroyed with the service.
  SoundPlayer();
  ~SoundPlayer();
  SoundPlayer(const SoundPlayer&) = delete;
  SoundPlayer& operator=(const SoundPlayer&) = delete;

  // Music: restarts the music source with the entry's clip and volume.
  void PlayBackgroundMusic(const SoundEntry& entry, bool loop);
  // Effect: once over whatever sounds (loop false), or as the source's looping clip.
  void PlayEffect(const SoundEntry& entry, bool loop);
  void StopBackgroundMusic();

 private:
  eng::Ref<eng::SceneObject> object_;
};

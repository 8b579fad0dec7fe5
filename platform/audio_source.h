// AudioSource: the component that plays sounds for its scene object through the engine's
// audio device. One clip played with Play (restarting it), any number of overlapping
// one-shots, and volume, pitch and loop that apply to what is sounding.
#pragma once

#include <memory>
#include <vector>

#include "platform/audio.h"
#include "platform/scene.h"

namespace eng {

class AudioSource : public Component {
 public:
  std::shared_ptr<AudioClip> clip;
  bool loop = false;
  // Plays the clip when the component becomes enabled; off unless asked for.
  bool playOnAwake = false;
  float volume = 1.0f;  // 0 … 1; a change reaches the sounding voices next frame
  float pitch = 1.0f;   // playback speed for sounds started from now on
  bool mute = false;

  // Plays `clip` from its start, stopping what Play started before. Nothing without a clip
  // or an audio device, or (with a warning) while the source is disabled, as nothing would
  // stop it then.
  void Play();
  // Plays a clip once over whatever is sounding, at volume × volumeScale.
  void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1.0f);
  // Stops everything this source plays, one-shots included.
  void Stop();
  // Whether anything this source started is still sounding.
  bool isPlaying() const;

  void Update() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  // The whole device falls silent while the app is in the background.
  void OnApplicationPause(bool paused) override;

 private:
  struct Voice {
    VoiceId id;
    float volumeScale;
  };
  float EffectiveVolume(float scale) const;
  float AppliedVolumeKey() const;
  bool CanPlay() const;
  void ForgetFinished();

  VoiceId main_ = 0;
  std::vector<Voice> oneShots_;
  float appliedVolume_ = -2.0f;
};

}  // namespace eng

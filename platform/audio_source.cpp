// AudioSource over whichever audio device the current engine has.
#include "platform/audio_source.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/log.h"

namespace eng {

namespace {
// The device is looked up again on every call rather than stored, so each caller has to handle
// null, which means there is no engine or no audio.
AudioDevice* Device() {
  Engine* engine = CurrentEngine();
  return engine ? engine->audio() : nullptr;
}
}  // namespace

// The clamp comes after the product: volume 0.8 with scale 1.5 gives 1.2 and plays at 1.0.
float AudioSource::EffectiveVolume(float scale) const {
  if (mute) return 0.0f;
  return std::clamp(volume * scale, 0.0f, 1.0f);
}

// What the voices were last set from: the volume, or -1 when muted.
float AudioSource::AppliedVolumeKey() const { return mute ? -1.0f : volume; }

bool AudioSource::CanPlay() const {
  if (isActiveAndEnabled()) return true;
  LogWarning("AudioSource on " + gameObject().name + ": cannot play while disabled");
  return false;
}

void AudioSource::Play() {
  AudioDevice* device = Device();
  if (device == nullptr || !CanPlay()) return;
  // The old voice is stopped and forgotten before the clip check, so Play without a clip still
  // silences what Play started earlier.
  if (main_ != 0) device->Stop(main_);
  main_ = 0;
  if (!clip) return;
  main_ = device->Play(*clip, {EffectiveVolume(1.0f), pitch, loop});
  appliedVolume_ = AppliedVolumeKey();
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
  AudioDevice* device = Device();
  if (device == nullptr || !oneShot || !CanPlay()) return;
  // Dropping ended voices here keeps the list from growing when many one-shots start between two
  // updates.
  ForgetFinished();
  const VoiceId id = device->Play(*oneShot, {EffectiveVolume(volumeScale), pitch, false});
  // The scale is kept with the voice because Update has to work out its loudness again when the
  // source's volume changes.
  if (id != 0) oneShots_.push_back({id, volumeScale});
}

void AudioSource::Stop() {
  AudioDevice* device = Device();
  if (device != nullptr) {
    if (main_ != 0) device->Stop(main_);
    for (const Voice& voice : oneShots_) device->Stop(voice.id);
  }
  // The numbers are dropped even without a device, so a second Stop, as when OnDestroy follows
  // OnDisable, has nothing left to stop.
  main_ = 0;
  oneShots_.clear();
}

bool AudioSource::isPlaying() const {
  AudioDevice* device = Device();
  if (device == nullptr) return false;
  if (main_ != 0 && device->IsPlaying(main_)) return true;
  return std::any_of(oneShots_.begin(), oneShots_.end(),
                     [&](const Voice& voice) { return device->IsPlaying(voice.id); });
}

void AudioSource::ForgetFinished() {
  AudioDevice* device = Device();
  if (device == nullptr) return;
  std::erase_if(oneShots_, [&](const Voice& voice) { return !device->IsPlaying(voice.id); });
  if (main_ != 0 && !device->IsPlaying(main_)) main_ = 0;
}

void AudioSource::Update() {
  AudioDevice* device = Device();
  if (device == nullptr) return;
  ForgetFinished();
  const float wanted = AppliedVolumeKey();
  // The device is called only when the volume or mute changed. Muting changes the key to -1, so
  // unmuting at an unchanged volume is noticed too.
  if (wanted == appliedVolume_) return;
  appliedVolume_ = wanted;
  if (main_ != 0) device->SetVolume(main_, EffectiveVolume(1.0f));
  for (const Voice& voice : oneShots_)
    device->SetVolume(voice.id, EffectiveVolume(voice.volumeScale));
}

void AudioSource::OnEnable() {
  if (playOnAwake && clip) Play();
}

// A source that is switched off or goes away falls silent.
void AudioSource::OnDisable() { Stop(); }
void AudioSource::OnDestroy() { Stop(); }

void AudioSource::OnApplicationPause(bool paused) {
  if (AudioDevice* device = Device()) device->SetPaused(paused);
}

}  // namespace eng

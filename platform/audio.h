// The sound device: clips loaded by asset path, short sounds played on mixing channels and
// one streamed music track. The SDL backend mixes them; the headless one records what
// played. Game code plays sounds through AudioSource components (audio_source.h).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace eng {

// A loaded sound. The device keeps the samples; the clip is shared by the sources using it.
class AudioClip {
 public:
  AudioClip(std::string path, double length, std::uint32_t id)
      : path_(std::move(path)), length_(length), id_(id) {}
  // The asset path it was loaded from ("01_Sound/win").
  const std::string& path() const { return path_; }
  // Seconds; 0 when unknown.
  double length() const { return length_; }
  // The device's own number for it.
  std::uint32_t id() const { return id_; }

 private:
  std::string path_;
  double length_;
  std::uint32_t id_;
};

struct PlayParams {
  float volume = 1.0f;  // 0 … 1
  float pitch = 1.0f;   // playback speed: 2 is an octave up
  bool loop = false;
};

// One sound being played. 0 is no voice; a finished voice's number is never reused.
using VoiceId = std::uint64_t;

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;

  // Loads the sound at an asset path (".ogg", else ".wav"), once: later calls share the clip.
  // Null, with an error logged, when the asset is missing or is not a sound.
  virtual std::shared_ptr<AudioClip> LoadClip(std::string_view path) = 0;

  // Starts a clip on a free channel. 0 when it cannot play (no channel free, no sound).
  virtual VoiceId Play(const AudioClip& clip, const PlayParams& params) = 0;
  virtual void Stop(VoiceId voice) = 0;
  // False once the voice has ended or was stopped.
  virtual bool IsPlaying(VoiceId voice) const = 0;
  virtual void SetVolume(VoiceId voice, float volume) = 0;

  // The one music track, streamed; a new track replaces the old.
  virtual bool PlayMusic(const AudioClip& clip, const PlayParams& params) = 0;
  virtual void StopMusic() = 0;
  virtual bool IsMusicPlaying() const = 0;
  virtual void SetMusicVolume(float volume) = 0;

  // Silences everything while the app is paused (minimised, in the background).
  virtual void SetPaused(bool paused) = 0;
  virtual void StopAll() = 0;
};

}  // namespace eng

// The silent audio device for tests: clips "load" when their asset is a sound file (or
// always, without an asset folder), and every play, stop and music change is recorded.
// Voices end when stopped, or once their clip's length has passed on the engine's clock.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/assets.h"
#include "platform/audio.h"

namespace eng {

class HeadlessAudioDevice : public AudioDevice {
 public:
  struct Played {
    std::string path;
    VoiceId voice;  // 0 for music
    PlayParams params;
    bool music;
    double startedAt;
  };

  // With `assets`, a clip needs a WAV or OGG file under its path; without, any path loads
  // (with length 0: it plays until stopped). `now` is the clock voices end by; by default
  // the current engine's real time.
  explicit HeadlessAudioDevice(const Assets* assets = nullptr, std::function<double()> now = {});

  std::shared_ptr<AudioClip> LoadClip(std::string_view path) override;
  VoiceId Play(const AudioClip& clip, const PlayParams& params) override;
  void Stop(VoiceId voice) override;
  bool IsPlaying(VoiceId voice) const override;
  void SetVolume(VoiceId voice, float volume) override;
  bool PlayMusic(const AudioClip& clip, const PlayParams& params) override;
  void StopMusic() override;
  bool IsMusicPlaying() const override { return music_.has_value(); }
  void SetMusicVolume(float volume) override;
  void SetPaused(bool paused) override { paused_ = paused; }
  void StopAll() override;

  // What was started, in order.
  const std::vector<Played>& played() const { return played_; }
  std::vector<std::string> PlayedPaths() const;
  // What was started since the record was last cleared, each clip once, in the order it
  // first played; the record starts afresh.
  std::vector<std::string> TakeHeard();
  int stopCount() const { return stopCount_; }
  bool paused() const { return paused_; }
  // The volume a voice sounds at now; -1 when it is not playing.
  float VolumeOf(VoiceId voice) const;
  // The sounding music's path, or "".
  std::string musicPath() const { return music_ ? music_->path : std::string(); }
  void ClearRecord() {
    played_.clear();
    stopCount_ = 0;
  }

 private:
  double Now() const;

  const Assets* assets_;
  std::function<double()> now_;
  std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> clips_;
  struct Voice {
    Played record;
    double endsAt;  // infinity for loops and clips of unknown length
  };
  std::map<VoiceId, Voice> voices_;
  std::optional<Played> music_;
  std::vector<Played> played_;
  VoiceId nextVoice_ = 1;
  std::uint32_t nextClip_ = 1;
  int stopCount_ = 0;
  bool paused_ = false;
};

// The length of a RIFF/WAVE file's sound in seconds; nothing when the bytes are not one.
std::optional<double> WavLength(std::string_view bytes);

}  // namespace eng

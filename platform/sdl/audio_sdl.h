// The desktop audio device over SDL2_mixer: WAV and OGG clips decoded once and mixed on
// sixteen channels; music, and any clip too long to decode whole, streamed from its file.
// Without a sound card it falls back to SDL's silent "dummy" driver, or to no sound at all,
// and says so once in the log. While the game is paused the mixing thread rests.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/assets.h"
#include "platform/audio.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace eng {

class SdlAudioDevice : public AudioDevice {
 public:
  static constexpr int kChannels = 16;

  explicit SdlAudioDevice(const Assets& assets);
  ~SdlAudioDevice() override;
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

  // The device opens when a sound first plays (a scene without sound, like the editor,
  // keeps no audio thread waking), or when asked here. False when no audio device, not
  // even the dummy one, could be opened: then clips still load (so the game runs the same)
  // but nothing sounds.
  bool open() {
    EnsureOpen();
    return open_;
  }
  // The SDL audio driver in use ("pulseaudio", "dummy", ...), or "" (none opened yet).
  const std::string& driver() const { return driver_; }
  // True while paused with the mixing thread held still (no wake-ups until resumed).
  bool resting() const { return resting_; }

  std::shared_ptr<AudioClip> LoadClip(std::string_view path) override;
  VoiceId Play(const AudioClip& clip, const PlayParams& params) override;
  void Stop(VoiceId voice) override;
  bool IsPlaying(VoiceId voice) const override;
  void SetVolume(VoiceId voice, float volume) override;
  bool PlayMusic(const AudioClip& clip, const PlayParams& params) override;
  void StopMusic() override;
  bool IsMusicPlaying() const override;
  void SetMusicVolume(float volume) override;
  void SetPaused(bool paused) override;
  void StopAll() override;

 private:
  struct Sample {
    std::shared_ptr<AudioClip> clip;
    std::filesystem::path file;
    Mix_Chunk* chunk = nullptr;         // null when silent or not decoded yet
    bool decoded = false;               // decoded when first played
    bool streamed = false;              // a long file (music): streamed, never decoded whole
    std::map<int, Mix_Chunk*> pitched;  // resampled copies by pitch in hundredths
  };
  bool OpenDevice();
  // Opens the device the first time it is needed.
  void EnsureOpen();
  Mix_Chunk* ChunkFor(Sample& sample, float pitch);
  // Decodes a short sound the first time it is played; false when it cannot be.
  bool Decode(Sample& sample);
  Sample* SampleOf(const AudioClip& clip);
  int ChannelOf(VoiceId voice) const;
  // Holds the mixing thread still, or lets it go on where it stopped.
  void Rest(bool rest);

  const Assets& assets_;
  bool open_ = false;
  bool triedOpen_ = false;
  bool sdlAudioStarted_ = false;
  std::string driver_;
  int frequency_ = 0;
  int outputChannels_ = 0;
  std::uint16_t format_ = 0;
  std::map<std::string, Sample, std::less<>> samples_;
  std::map<std::uint32_t, std::string> pathById_;
  std::vector<VoiceId> channelVoice_;  // which voice each mixing channel plays
  VoiceId nextVoice_ = 1;
  std::uint32_t nextClip_ = 1;
  Mix_Music* music_ = nullptr;
  VoiceId musicVoice_ = 0;  // the voice Play gave a streamed sample, 0 when none
  bool paused_ = false;
  // The SDL device SDL_mixer opened (it does not tell), 0 when not known.
  unsigned deviceId_ = 0;
  bool resting_ = false;
};

}  // namespace eng

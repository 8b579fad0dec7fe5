// Recorded, silent audio for tests.
#include "platform/headless/headless_audio.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>

#include "platform/engine.h"
#include "platform/log.h"

namespace eng {

namespace {

// Stands in for a sound device by bookkeeping alone: loading gives a clip its length, playing
// stores a voice with the moment it ends, and the queries compare that moment with the clock. What
// sounds now (the voices and the music) is kept apart from the list of what was started, which
// stopping does not touch. Nothing removes a voice when its time is up; it stays in the map until
// it is stopped, so the stop count can include voices that had already run out.
std::uint32_t ReadLittle32(std::string_view bytes, size_t at) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

std::uint16_t ReadLittle16(std::string_view bytes, size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                    (static_cast<unsigned char>(bytes[at + 1]) << 8));
}

}  // namespace

// Walks the chunks behind the 12-byte header and keeps the byte rate from "fmt " until "data"
// supplies the size, so a data chunk that comes first yields nothing. With 44100 bytes per second,
// 88200 data bytes make 2.0 seconds.
std::optional<double> WavLength(std::string_view bytes) {
  if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") {
    return std::nullopt;
  }
  std::uint32_t byteRate = 0;
  size_t at = 12;
  while (at + 8 <= bytes.size()) {
    const std::string_view id = bytes.substr(at, 4);
    const std::uint32_t size = ReadLittle32(bytes, at + 4);
    // The channel count and byte rate lie within the first 16 bytes of the chunk's body, so both
    // the declared size and the real bytes must reach that far.
    if (id == "fmt " && size >= 16 && at + 8 + 16 <= bytes.size()) {
      byteRate = ReadLittle32(bytes, at + 8 + 8);
      if (ReadLittle16(bytes, at + 8 + 2) == 0) return std::nullopt;  // no channels
    } else if (id == "data") {
      if (byteRate == 0) return std::nullopt;
      // A file cut short declares more than it holds; the length then follows the bytes present.
      const size_t available = bytes.size() - (at + 8);
      return static_cast<double>(std::min<size_t>(size, available)) / byteRate;
    }
    at += 8 + size + (size & 1);  // chunks are padded to even lengths
  }
  return std::nullopt;
}

HeadlessAudioDevice::HeadlessAudioDevice(const Assets* assets, std::function<double()> now)
    : assets_(assets), now_(std::move(now)) {}

// With neither a clock nor an engine, time stands at 0 and a timed voice does not run out.
double HeadlessAudioDevice::Now() const {
  if (now_) return now_();
  Engine* engine = CurrentEngine();
  return engine ? engine->time().realtimeSinceStartup() : 0.0;
}

// A path that loaded once returns the same clip again. Failures are not remembered, so a later
// call looks at the file anew.
std::shared_ptr<AudioClip> HeadlessAudioDevice::LoadClip(std::string_view path) {
  if (auto it = clips_.find(path); it != clips_.end()) return it->second;
  double length = 0.0;
  if (assets_ != nullptr) {
    std::optional<std::filesystem::path> file = assets_->SoundFile(path);
    if (!file) return nullptr;
    std::ifstream in(*file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (file->extension() == ".wav") {
      std::optional<double> wav = WavLength(bytes);
      if (!wav) {
        LogError("audio: " + file->string() + " is not a sound");
        return nullptr;
      }
      // Only WAV files are measured. Anything else must open with the Ogg signature and keeps
      // length 0, which Play treats as unknown.
      length = *wav;
    } else if (!bytes.starts_with("OggS")) {
      LogError("audio: " + file->string() + " is not a sound");
      return nullptr;
    }
  }
  auto clip = std::make_shared<AudioClip>(std::string(path), length, nextClip_++);
  clips_.emplace(std::string(path), clip);
  return clip;
}

VoiceId HeadlessAudioDevice::Play(const AudioClip& clip, const PlayParams& params) {
  const VoiceId voice = nextVoice_++;
  const double now = Now();
  Played record{clip.path(), voice, params, false, now};
  played_.push_back(record);
  double endsAt = std::numeric_limits<double>::infinity();
  // A 3 second clip at pitch 1.5 ends after 2 seconds; a pitch of zero or less counts as 1.
  if (!params.loop && clip.length() > 0) {
    endsAt = now + clip.length() / (params.pitch > 0 ? params.pitch : 1.0f);
  }
  voices_[voice] = {record, endsAt};
  return voice;
}

void HeadlessAudioDevice::Stop(VoiceId voice) {
  if (voices_.erase(voice) > 0) ++stopCount_;
}

bool HeadlessAudioDevice::IsPlaying(VoiceId voice) const {
  auto it = voices_.find(voice);
  return it != voices_.end() && Now() < it->second.endsAt;
}

void HeadlessAudioDevice::SetVolume(VoiceId voice, float volume) {
  // Changes the live voice's copy only; the play record keeps the volume it started with.
  if (auto it = voices_.find(voice); it != voices_.end()) it->second.record.params.volume = volume;
}

float HeadlessAudioDevice::VolumeOf(VoiceId voice) const {
  if (!IsPlaying(voice)) return -1.0f;
  return voices_.at(voice).record.params.volume;
}

bool HeadlessAudioDevice::PlayMusic(const AudioClip& clip, const PlayParams& params) {
  Played record{clip.path(), 0, params, true, Now()};
  played_.push_back(record);
  // New music replaces the old without adding to the stop count.
  music_ = record;
  return true;
}

void HeadlessAudioDevice::StopMusic() {
  if (music_) ++stopCount_;
  music_.reset();
}

void HeadlessAudioDevice::SetMusicVolume(float volume) {
  if (music_) music_->params.volume = volume;
}

void HeadlessAudioDevice::StopAll() {
  stopCount_ += static_cast<int>(voices_.size());
  voices_.clear();
  StopMusic();
}

std::vector<std::string> HeadlessAudioDevice::PlayedPaths() const {
  std::vector<std::string> paths;
  for (const Played& played : played_) paths.push_back(played.path);
  return paths;
}

std::vector<std::string> HeadlessAudioDevice::TakeHeard() {
  std::vector<std::string> heard;
  for (const Played& played : played_) {
    if (std::find(heard.begin(), heard.end(), played.path) == heard.end()) {
      heard.push_back(played.path);
    }
  }
  // Also sets the stop count back to 0, while sounding voices and music go on.
  ClearRecord();
  return heard;
}

}  // namespace eng

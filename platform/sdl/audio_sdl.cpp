// SDL2_mixer behind the audio device. Voices are matched to mixing channels by number, so
// nothing runs on the mixer's thread; pitch is played by resampling a copy of the clip.
#include "platform/sdl/audio_sdl.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "platform/log.h"
#include "platform/sdl/sound_length.h"

namespace eng {

namespace {

constexpr int kFrequency = 44100;
constexpr int kBufferFrames = 1024;
// Sound files longer than this (music) are streamed from disk, never decoded whole.
constexpr std::uintmax_t kDecodeOnPlayBytes = 256u << 10;
// SDL numbers its open devices from 2 (1 is the old single-device interface).
constexpr unsigned kMaxDeviceId = 16;

// The open playback devices, one bit per id.
unsigned OpenDevices() {
  unsigned open = 0;
  for (unsigned id = 1; id < kMaxDeviceId; ++id) {
    if (SDL_GetAudioDeviceStatus(id) != SDL_AUDIO_STOPPED) open |= 1u << id;
  }
  return open;
}

int ToMixVolume(float volume) {
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

int PitchKey(float pitch) {
  return static_cast<int>(std::lround(std::clamp(pitch, 0.25f, 4.0f) * 100.0f));
}

}  // namespace

SdlAudioDevice::SdlAudioDevice(const Assets& assets) : assets_(assets) {}

void SdlAudioDevice::EnsureOpen() {
  if (triedOpen_) return;
  triedOpen_ = true;
  open_ = OpenDevice();
  if (open_) {
    Mix_AllocateChannels(kChannels);
    channelVoice_.assign(kChannels, 0);
    Mix_QuerySpec(&frequency_, &format_, &outputChannels_);
    const char* name = SDL_GetCurrentAudioDriver();
    driver_ = name ? name : "";
    if (paused_) SetPaused(true);
  }
}

bool SdlAudioDevice::OpenDevice() {
  const auto tryOpen = [this]() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    sdlAudioStarted_ = true;
    const unsigned before = OpenDevices();
    if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, 2, kBufferFrames) == 0) {
      // The device that came with it is the mixer's: the one to hold still while paused.
      const unsigned opened = OpenDevices() & ~before;
      deviceId_ = opened != 0 ? static_cast<unsigned>(std::countr_zero(opened)) : 0;
      return true;
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    sdlAudioStarted_ = false;
    return false;
  };
  Mix_Init(MIX_INIT_OGG);
  if (tryOpen()) return true;
  const std::string reason = SDL_GetError();
  // No sound card (a server, a container, a CI machine): the dummy driver mixes into
  // nothing, so the game behaves the same, only silently.
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
  if (tryOpen()) {
    LogWarning("audio: no sound device (" + reason + "); playing silently on the dummy driver");
    return true;
  }
  LogWarning("audio: no sound device (" + reason + "), not even the dummy driver (" +
             SDL_GetError() + "); the game runs without sound");
  return false;
}

SdlAudioDevice::~SdlAudioDevice() {
  Rest(false);  // the device cannot close while its thread waits on us
  if (open_) {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
  }
  if (music_ != nullptr) Mix_FreeMusic(music_);
  for (auto& [path, sample] : samples_) {
    if (sample.chunk != nullptr) Mix_FreeChunk(sample.chunk);
    for (auto& [key, chunk] : sample.pitched) Mix_FreeChunk(chunk);
  }
  if (open_) Mix_CloseAudio();
  Mix_Quit();
  if (sdlAudioStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::shared_ptr<AudioClip> SdlAudioDevice::LoadClip(std::string_view path) {
  if (auto it = samples_.find(path); it != samples_.end()) return it->second.clip;
  std::optional<std::filesystem::path> file = assets_.SoundFile(path);
  if (!file) return nullptr;
  Sample sample;
  sample.file = *file;
  double length = 0.0;
  std::error_code sizeError;
  const auto bytes = std::filesystem::file_size(*file, sizeError);
  const sdl::SoundLength header = sdl::ReadSoundLength(*file);
  if (header.kind == sdl::SoundLength::Kind::Broken) {
    LogError("audio: " + file->string() + " is not a sound");
    return nullptr;
  }
  if (header.kind == sdl::SoundLength::Kind::Known) {
    // Its length is in its headers; its samples are decoded when it is first played (or,
    // for music, streamed), so loading the sound list decodes nothing.
    length = header.seconds;
    sample.streamed = !sizeError && bytes > kDecodeOnPlayBytes;
  } else if (!sizeError && bytes > kDecodeOnPlayBytes && open()) {
    // Music streams from its file: decoding it whole at load would cost the start a few
    // hundred milliseconds and megabytes. Only its length is read now.
    Mix_Music* music = Mix_LoadMUS(file->c_str());
    if (music == nullptr) {
      LogError("audio: " + file->string() + " is not a sound: " + Mix_GetError());
      return nullptr;
    }
    length = std::max(0.0, Mix_MusicDuration(music));
    Mix_FreeMusic(music);
    sample.streamed = true;
  } else if (open()) {
    sample.chunk = Mix_LoadWAV(file->c_str());
    sample.decoded = true;
    if (sample.chunk == nullptr) {
      LogError("audio: " + file->string() + " is not a sound: " + Mix_GetError());
      return nullptr;
    }
    const int bytesPerFrame = (SDL_AUDIO_BITSIZE(format_) / 8) * outputChannels_;
    if (bytesPerFrame > 0 && frequency_ > 0) {
      length = static_cast<double>(sample.chunk->alen) / bytesPerFrame / frequency_;
    }
  }
  sample.clip = std::make_shared<AudioClip>(std::string(path), length, nextClip_++);
  pathById_[sample.clip->id()] = std::string(path);
  auto clip = sample.clip;
  samples_.emplace(std::string(path), std::move(sample));
  return clip;
}

bool SdlAudioDevice::Decode(Sample& sample) {
  if (!sample.decoded && open_) {
    sample.decoded = true;
    sample.chunk = Mix_LoadWAV(sample.file.c_str());
    if (sample.chunk == nullptr) {
      LogError("audio: " + sample.file.string() + " cannot be decoded: " + Mix_GetError());
    }
  }
  return sample.chunk != nullptr;
}

SdlAudioDevice::Sample* SdlAudioDevice::SampleOf(const AudioClip& clip) {
  auto id = pathById_.find(clip.id());
  if (id == pathById_.end()) return nullptr;
  auto it = samples_.find(id->second);
  if (it == samples_.end() || it->second.clip.get() != &clip) return nullptr;
  return &it->second;
}

// A copy of the clip played faster or slower, made once per pitch (in hundredths) and kept.
// Only for the 16-bit output the device asks for; other formats play at the normal pitch.
Mix_Chunk* SdlAudioDevice::ChunkFor(Sample& sample, float pitch) {
  const int key = PitchKey(pitch);
  if (key == 100 || sample.chunk == nullptr || format_ != AUDIO_S16SYS || outputChannels_ <= 0) {
    return sample.chunk;
  }
  if (auto it = sample.pitched.find(key); it != sample.pitched.end()) return it->second;
  const auto* source = reinterpret_cast<const Sint16*>(sample.chunk->abuf);
  const size_t channels = static_cast<size_t>(outputChannels_);
  const size_t sourceFrames = sample.chunk->alen / (sizeof(Sint16) * channels);
  if (sourceFrames < 2) return sample.chunk;
  const double step = key / 100.0;
  const size_t frames = static_cast<size_t>(static_cast<double>(sourceFrames - 1) / step) + 1;
  const Uint32 bytes = static_cast<Uint32>(frames * channels * sizeof(Sint16));
  auto* out = static_cast<Sint16*>(SDL_malloc(bytes));
  if (out == nullptr) return sample.chunk;
  for (size_t frame = 0; frame < frames; ++frame) {
    const double at = frame * step;
    const size_t i = std::min(static_cast<size_t>(at), sourceFrames - 2);
    const double t = at - static_cast<double>(i);
    for (size_t c = 0; c < channels; ++c) {
      const double a = source[i * channels + c];
      const double b = source[(i + 1) * channels + c];
      out[frame * channels + c] = static_cast<Sint16>(std::lround(a + (b - a) * t));
    }
  }
  Mix_Chunk* chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(out), bytes);
  if (chunk == nullptr) {
    SDL_free(out);
    return sample.chunk;
  }
  chunk->allocated = 1;  // Mix_FreeChunk frees the samples too
  sample.pitched[key] = chunk;
  return chunk;
}

VoiceId SdlAudioDevice::Play(const AudioClip& clip, const PlayParams& params) {
  EnsureOpen();
  if (!open_) return 0;
  Sample* sample = SampleOf(clip);
  if (sample != nullptr && sample->streamed) {
    // A long file (the background music) streams from disk as the one music voice.
    if (!PlayMusic(clip, params)) return 0;
    musicVoice_ = nextVoice_++;
    return musicVoice_;
  }
  if (sample == nullptr || !Decode(*sample)) return 0;
  Mix_Chunk* chunk = ChunkFor(*sample, params.pitch);
  const int channel = Mix_PlayChannel(-1, chunk, params.loop ? -1 : 0);
  if (channel < 0 || channel >= static_cast<int>(channelVoice_.size())) return 0;
  Mix_Volume(channel, ToMixVolume(params.volume));
  const VoiceId voice = nextVoice_++;
  channelVoice_[static_cast<size_t>(channel)] = voice;
  return voice;
}

int SdlAudioDevice::ChannelOf(VoiceId voice) const {
  if (voice == 0) return -1;
  auto it = std::find(channelVoice_.begin(), channelVoice_.end(), voice);
  return it == channelVoice_.end() ? -1 : static_cast<int>(it - channelVoice_.begin());
}

void SdlAudioDevice::Stop(VoiceId voice) {
  if (voice != 0 && voice == musicVoice_) {
    StopMusic();
    return;
  }
  const int channel = ChannelOf(voice);
  if (channel < 0) return;
  Mix_HaltChannel(channel);
  channelVoice_[static_cast<size_t>(channel)] = 0;
}

bool SdlAudioDevice::IsPlaying(VoiceId voice) const {
  if (voice != 0 && voice == musicVoice_) return IsMusicPlaying();
  const int channel = ChannelOf(voice);
  return channel >= 0 && Mix_Playing(channel) != 0;
}

void SdlAudioDevice::SetVolume(VoiceId voice, float volume) {
  if (voice != 0 && voice == musicVoice_) {
    SetMusicVolume(volume);
    return;
  }
  const int channel = ChannelOf(voice);
  if (channel >= 0) Mix_Volume(channel, ToMixVolume(volume));
}

bool SdlAudioDevice::PlayMusic(const AudioClip& clip, const PlayParams& params) {
  EnsureOpen();
  if (!open_) return false;
  Sample* sample = SampleOf(clip);
  if (sample == nullptr) return false;
  StopMusic();
  music_ = Mix_LoadMUS(sample->file.c_str());
  if (music_ == nullptr) {
    LogError("audio: cannot stream " + sample->file.string() + ": " + Mix_GetError());
    return false;
  }
  Mix_VolumeMusic(ToMixVolume(params.volume));
  if (Mix_PlayMusic(music_, params.loop ? -1 : 1) != 0) {
    LogError("audio: cannot play " + sample->file.string() + ": " + Mix_GetError());
    return false;
  }
  if (paused_) Mix_PauseMusic();
  return true;
}

void SdlAudioDevice::StopMusic() {
  if (!open_) return;
  Mix_HaltMusic();
  if (music_ != nullptr) Mix_FreeMusic(music_);
  music_ = nullptr;
  musicVoice_ = 0;
}

bool SdlAudioDevice::IsMusicPlaying() const { return open_ && Mix_PlayingMusic() != 0; }

void SdlAudioDevice::SetMusicVolume(float volume) {
  if (open_) Mix_VolumeMusic(ToMixVolume(volume));
}

void SdlAudioDevice::SetPaused(bool paused) {
  paused_ = paused;
  if (!open_) return;
  if (paused) {
    Mix_Pause(-1);
    Mix_PauseMusic();
    Rest(true);
  } else {
    Rest(false);
    Mix_Resume(-1);
    Mix_ResumeMusic();
  }
}

void SdlAudioDevice::Rest(bool rest) {
  // Paused, SDL's thread would go on mixing silence some forty times a second. Holding the
  // device's lock stops it where it is, every voice and the music keeping their place;
  // closing the device would lose them. The mixer's calls from this thread still work.
  if (rest == resting_ || deviceId_ == 0) return;
  resting_ = rest;
  if (rest) {
    SDL_LockAudioDevice(deviceId_);
  } else {
    SDL_UnlockAudioDevice(deviceId_);
  }
}

void SdlAudioDevice::StopAll() {
  if (!open_) return;
  Mix_HaltChannel(-1);
  std::fill(channelVoice_.begin(), channelVoice_.end(), 0);
  StopMusic();
}

}  // namespace eng

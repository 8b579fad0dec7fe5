// Loads the sound list and its clips, and passes play requests to the SoundPlayer.
#include "data/sounds.h"

#include "data/player_data.h"
#include "data/sound_player.h"
#include "platform/assets.h"
#include "platform/engine.h"
#include "platform/log.h"

void Sounds::LoadSoundList() {
  if (isLoaded) return;
  eng::Engine* engine = eng::CurrentEngine();
  if (!engine || !engine->assets()) {
    eng::LogError("SoundManager: no assets to load the sound list from");
    return;
  }
  isLoaded = true;
  const std::string text = engine->assets()->LoadText(kAssetPath);
  SoundList list;
  std::string reason;
  if (text.empty()) {
    eng::LogError(std::string("SoundManager: the sound list \"") + kAssetPath +
                  "\" is missing or empty; no sound plays");
    return;
  }
  if (!ReadSoundList(text, list, &reason)) {
    eng::LogError(std::string("SoundManager: the sound list \"") + kAssetPath +
                  "\" cannot be read (" + reason + "); no sound plays");
    return;
  }
  eng::AudioDevice* audio = engine->audio();
  for (SoundEntry& entry : list.entries) {
    if (soundsById.count(entry.index)) {
      eng::LogError("동일한 사운드 인덱스가 존재 합니다." + std::to_string(entry.index));
      continue;
    }
    if (audio && !entry.clipPath.empty()) entry.clip = audio->LoadClip(entry.clipPath);
    soundsById.emplace(entry.index, std::move(entry));
  }
}

void Sounds::PlaySound(SoundId sound, bool asMusic, bool loop) {
  const SoundEntry* entry = EntryFor(sound);
  if (!entry) {
    eng::LogError(SoundName(sound) + " is null");
    return;
  }
  PlayerData& playerData = eng::GetService<PlayerData>();
  const PlayerSettings& config = playerData.record->settings;
  if (asMusic) {
    if (!config.musicOn) return;
    eng::GetService<SoundPlayer>().PlayBackgroundMusic(*entry, true);
  } else {
    if (!config.soundOn) return;
    eng::GetService<SoundPlayer>().PlayEffect(*entry, loop);
  }
}

void Sounds::StopBackgroundMusic() { eng::GetService<SoundPlayer>().StopBackgroundMusic(); }

const SoundEntry* Sounds::EntryFor(SoundId sound) const {
  auto it = soundsById.find(sound);
  return it == soundsById.end() ? nullptr : &it->second;
}

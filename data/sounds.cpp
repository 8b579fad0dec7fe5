// Loads the sound list and its clips, and passes play requests to the SoundPlayer.
#include "data/sounds.h"

#include "data/player_data.h"
#include "data/sound_player.h"
#include "platform/assets.h"
#include "platform/engine.h"
#include "platform/log.h"

// Fills a map of sound entries from the list asset and answers play requests out of it.
// LoadSoundList must run before the first request, since an empty map makes PlaySound warn and
// return. PlaySound joins three parts: the entry found by EntryFor, the switches in the player's
// settings, and the SoundPlayer service that owns the audio sources.
void Sounds::LoadSoundList() {
  if (isLoaded_) return;
  eng::Engine* engine = eng::CurrentEngine();
  if (!engine || !engine->assets()) {
    eng::LogError("the game has no assets to load its sounds from; no sound plays");
    return;
  }
  isLoaded_ = true;
  const std::string text = engine->assets()->LoadText(kAssetPath);
  if (text.empty()) {
    eng::LogError(std::string("the sound list \"") + kAssetPath +
                  "\" is missing or empty; no sound plays");
    return;
  }
  std::string reason;
  std::optional<std::vector<SoundEntry>> list = ReadSoundList(text, &reason);
  if (!list) {
    eng::LogError(std::string("the sound list \"") + kAssetPath + "\" cannot be read (" + reason +
                  "); no sound plays");
    return;
  }
  eng::AudioDevice* audio = engine->audio();
  for (SoundEntry& entry : *list) {
    // Tested before the clip is loaded, so a repeated entry costs no load: of two entries with
    // index 7, the second only produces the warning.
    if (entriesById_.count(entry.index)) {
      eng::LogWarning("the sound list names sound " + std::to_string(entry.index) +
                      " twice; the first entry plays");
      continue;
    }
    // Without an audio device or a path the entry is still stored, so EntryFor finds it and
    // PlaySound does not report it as absent from the list.
    if (audio && !entry.clipPath.empty()) entry.clip = audio->LoadClip(entry.clipPath);
    entriesById_.emplace(entry.index, std::move(entry));
  }
}

void Sounds::PlaySound(SoundId sound, bool asMusic, bool loop) {
  const SoundEntry* entry = EntryFor(sound);
  if (!entry) {
    eng::LogWarning("sound " + SoundName(sound) + " is not in the sound list; nothing plays");
    return;
  }
  PlayerData& playerData = eng::GetService<PlayerData>();
  const PlayerSettings& config = playerData.record().settings;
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
  auto it = entriesById_.find(sound);
  // The pointer leads into the map, whose elements stay put when others are added.
  return it == entriesById_.end() ? nullptr : &it->second;
}

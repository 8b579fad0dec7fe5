// Loads the sound list and its clips, and passes play requests to the SoundPlayer.
#include "data/sound_manager.h"

#include "data/sound_player.h"
#include "data/user_data_manager.h"
#include "platform/assets.h"
#include "platform/engine.h"
#include "platform/log.h"

// Reads the sound list asset into a map keyed by sound index, loads each entry's clip through the
// engine's audio device, and serves play requests from that map. LoadSound has to come first:
// until it has run, lookups find nothing and PlaySound only logs. A play request looks up its
// entry, checks the player's switch for music or effects, and then hands the entry to the
// SoundPlayer service. StopBGM goes straight to that service, whatever the list and the switches
// say.
void SoundManager::LoadSound() {
  if (bLoad_) return;
  eng::Engine* engine = eng::CurrentEngine();
  if (!engine || !engine->assets()) {
    eng::LogError("SoundManager: no assets to load the sound list from");
    return;
  }
  // Set before the text is read, so a missing or unreadable list is logged once and not tried
  // again. The return above leaves it unset, so a call made before the engine has assets can be
  // repeated.
  bLoad_ = true;
  const std::string text = engine->assets()->LoadText(kAssetPath);
  RootObject list;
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
  for (AudioInfoData& entry : list.List_) {
    if (SoundList_.count(entry.INDEX)) {
      eng::LogError("동일한 사운드 인덱스가 존재 합니다." + std::to_string(entry.INDEX));
      continue;
    }
    if (audio && !entry.FILEPATH.empty()) entry.Clip_ = audio->LoadClip(entry.FILEPATH);
    SoundList_.emplace(entry.INDEX, std::move(entry));
  }
}

void SoundManager::PlaySound(SOUND_EF_TYPE sn, bool bBGM, bool Loop) {
  const AudioInfoData* entry = GetAudioInfoData(sn);
  if (!entry) {
    eng::LogError(SOUND_EF_TYPE_Name(sn) + " is null");
    return;
  }
  UserData_Manager& users = eng::GetService<UserData_Manager>();
  const ZT_sConfiguration& config = users.ZT_sUserInfo_->sConfig;
  if (bBGM) {
    if (!config.bIsPlayMusic) return;
    eng::GetService<SoundPlayer>().PlayBGM(*entry, true);
  } else {
    if (!config.bIsPlaySound) return;
    eng::GetService<SoundPlayer>().PlayEffect(*entry, Loop);
  }
}

void SoundManager::StopBGM() { eng::GetService<SoundPlayer>().StopBGM(); }

const AudioInfoData* SoundManager::GetAudioInfoData(SOUND_EF_TYPE sn) const {
  auto it = SoundList_.find(sn);
  return it == SoundList_.end() ? nullptr : &it->second;
}

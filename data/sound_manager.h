// SoundManager: the sound list (asset "01_Sound/sounds_list"), loaded once per run, and
// the requests to play a sound, which the player's music and effect switches gate.
#pragma once

#include <cstdint>
#include <map>

#include "data/sound_types.h"

class SoundManager {
 public:
  static constexpr const char* kAssetPath = "01_Sound/sounds_list";

  bool bLoad_ = false;
  std::map<int32_t, AudioInfoData> SoundList_;

  // Loads the list and its clips unless already loaded. The first entry of an index wins;
  // a later one is logged and skipped. A clip that is missing or no sound stays null.
  void LoadSound();

  // Music (bBGM, always looping) if the music switch is on; an effect if the sound switch
  // is on. A value without an entry is logged and plays nothing.
  void PlaySound(SOUND_EF_TYPE sn, bool bBGM, bool Loop);
  void StopBGM();
  // The entry for a sound value, or null.
  const AudioInfoData* GetAudioInfoData(SOUND_EF_TYPE sn) const;
};

// Sounds: the sound list (asset "01_Sound/sounds_list"), loaded once per run, and
// the requests to play a sound, which the player's music and effect switches gate.
#pragma once

#include <cstdint>
#include <map>

#include "data/sound_list.h"

class Sounds {
 public:
  static constexpr const char* kAssetPath = "01_Sound/sounds_list";

  // Loads the list and its clips unless already loaded. The first entry of an index wins;
  // a later one is logged and skipped. A clip that is missing or no sound stays null.
  void LoadSoundList();
  bool isLoaded() const { return isLoaded_; }
  // Every entry of the list, by the sound value it serves.
  const std::map<int32_t, SoundEntry>& entries() const { return entriesById_; }

  // Music (asMusic, always looping) if the music switch is on; an effect if the sound switch
  // is on. A value without an entry is logged and plays nothing.
  void PlaySound(SoundId sound, bool asMusic, bool loop);
  void StopBackgroundMusic();
  // The entry for a sound value, or null.
  const SoundEntry* EntryFor(SoundId sound) const;

 private:
  bool isLoaded_ = false;
  std::map<int32_t, SoundEntry> entriesById_;
};

// The sounds of the game by name, and one entry of the sound list: which audio asset
// serves a sound value, and how loud. The list is the asset "01_Sound/sounds_list".
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio.h"

enum SoundId : int32_t {
  SEF_NONE = 0,
  BGM_1 = 1,
  BGM_2 = 2,
  SEF_BTN_1 = 3,
  SEF_BTN_2 = 4,
  WIN = 5,
  PIPE_TOUCH = 6,
  PIPE_RELEASE = 7,
  PIPE_BACK = 8,
  SPIN_WHEEL = 9,
  SPIN_WHEEL_GET = 10,
  RABBIT_MOVE_1 = 11,
};

// The enumerator's name ("BGM_2"); the decimal value for a number that names none.
std::string SoundName(SoundId sound);

struct SoundEntry {
  int32_t index = 0;                     // the SoundId value served
  std::string clipPath;                  // asset path of the clip
  float volume = 0.0f;                   // 0 ... 1
  std::shared_ptr<eng::AudioClip> clip;  // loaded from clipPath; null when not a sound
};

// Reads the sound list's array of entries ("INDEX", "FILEPATH", "VOLUME"; other keys
// ignored, missing or mistyped fields left at their defaults, volumes clamped to 0 ... 1).
// Nothing, with `reason`, when the text is not a JSON array.
std::optional<std::vector<SoundEntry>> ReadSoundList(std::string_view text, std::string* reason);

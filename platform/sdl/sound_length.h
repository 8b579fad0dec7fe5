// The length of a WAV or Ogg Vorbis file read from its headers, without decoding it: a
// clip's length is known when it is loaded, while its samples are decoded when it is first
// played (a start decodes nothing).
#pragma once

#include <filesystem>

namespace eng::sdl {

struct SoundLength {
  enum class Kind { Known, Broken, Other };
  Kind kind = Kind::Other;  // Other: neither WAV nor Ogg, so decoded to learn its length
  double seconds = 0;
};

SoundLength ReadSoundLength(const std::filesystem::path& file);

}  // namespace eng::sdl

// Writes a clip as a 16-bit PCM WAV file.
#pragma once

#include <string>

#include "clip.h"

namespace synth {

// Returns false (and leaves no partial file behind) when the file cannot be written.
bool WriteWav(const std::string& path, const Clip& clip);

}  // namespace synth

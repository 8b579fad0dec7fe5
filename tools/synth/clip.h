// One finished sound of the game: its file name (the sound list's name for it) and its
// samples, mono or stereo.
#pragma once

#include <string>

#include "dsp.h"

namespace synth {

struct Clip {
  std::string name;
  Samples left;
  Samples right;  // empty for a mono clip
};

}  // namespace synth

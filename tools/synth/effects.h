// Recipes of the game's sound effects, one clip per effect the game plays.
#pragma once

#include <vector>

#include "clip.h"

namespace synth {

// All effects, each normalised to the same loudness so they sit together.
std::vector<Clip> MakeEffects();

}  // namespace synth

// The lobby and game background music: a gentle one-minute piece that loops seamlessly.
#pragma once

#include "clip.h"

namespace synth {

// 24 bars at 96 beats a minute: exactly 60 s (2,646,000 frames), stereo. Every voice and
// echo that rings past the end is folded back onto the start, so the loop has no seam.
Clip MakeBackgroundMusic();

// Size of the jump from the last frame to the first, compared with the typical step
// between neighbouring frames just before and after it: about 1 means no seam.
double LoopSeamRatio(const Clip& clip);

}  // namespace synth

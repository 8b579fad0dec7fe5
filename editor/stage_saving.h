// Saving a painted stage: the checks a stage must pass before anything is written (one water
// source, at least one fish), the write into the asset folder (whole or not at all) and the
// stage rules' verdict on the file as written, as one text for the status line.
#pragma once

#include <cstdint>
#include <string>

#include "core/stage_map.h"

struct SaveOutcome {
  bool saved = false;
  std::string message;  // what the status line shows
};

// The uniqueness search behind a save's verdict stops after this many tries, so a maker's
// wide-open board cannot freeze the editor; shipped stages need far fewer.
inline constexpr uint64_t kVerifyNodeLimit = 20'000'000;

// Checks `map` and writes it as stage map.stageNumber of `mode`, then judges what was written.
SaveOutcome SavePaintedStage(const StageMap& map, GameMode mode);

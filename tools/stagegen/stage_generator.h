// Builds one stage from its number and the set's seed: a pipe tree grown from the source
// whose cells touch no other solution cell than their tree neighbours, rocks everywhere else,
// then rocks turned into tempting empty cells one at a time while the solution stays unique.
#pragma once

#include <cstdint>
#include <vector>

#include "core/stage_map.h"
#include "core/stage_rules.h"

struct GeneratedStage {
  bool ok = false;
  StageMap map;
  StageJudgement judgement;
  int attempts = 0;
};

// One stage on its own, as drawn for its number.
GeneratedStage GenerateStage(int stage, uint64_t seed);

// Stages `from` to `to` as shipped: drawn on `jobs` threads, then within each block of ten
// (stages 1-10, 11-20, ...) put in order of search effort, so every block starts gently and
// ends with its hardest stage. Stages 1 and 2 keep their tutorial layouts. Whole blocks are
// always drawn, so a stage comes out the same whatever range is asked for.
std::vector<GeneratedStage> GenerateStageSet(int from, int to, uint64_t seed, int jobs);

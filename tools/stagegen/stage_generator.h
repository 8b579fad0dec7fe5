// Builds one stage from its number and the set's seed: a pipe tree grown from the source
// whose cells touch no other solution cell than their tree neighbours, rocks everywhere else,
// then rocks turned into tempting empty cells one at a time while the solution stays unique.
#pragma once

#include <cstdint>

#include "core/map_data.h"
#include "core/stage_rules.h"

struct GeneratedStage {
  bool ok = false;
  JSON_MapData_Root map;
  StageJudgement judgement;
  int attempts = 0;
};

GeneratedStage Generate_Stage(int stage, uint64_t seed);

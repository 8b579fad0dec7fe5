// What every shipped stage must be: valid for the game, solvable with every solution pipe
// wet, walkable (a tree with the fish at its ends, routes reaching every fish) and unique in
// both modes. The stage generator and the stage verifier both judge stages with this.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/stage_map.h"

struct StageFacts {
  int width = 0;
  int height = 0;
  int pieces = 0;  // solution pipes
  int fish = 0;
  int forks = 0;  // branch points of the solution network
  int tees = 0;
  int crosses = 0;
  int emptyCells = 0;  // free cells that take no solution pipe
  int footprints = 0;
  int routes = 0;
  uint64_t classicNodes = 0;   // search effort in classic mode
  uint64_t rotationNodes = 0;  // search effort in rotation mode
  std::vector<int> fishLooks;  // goal types present
};

struct StageJudgement {
  std::vector<std::string> problems;  // empty when the stage keeps every rule
  StageFacts facts;
  bool ok() const { return problems.empty(); }
};

// Judges one stage map. With `checkUnique` false the (costly) uniqueness search is skipped.
StageJudgement JudgeStage(const StageMap& map, int stageNumber, bool checkUnique,
                          uint64_t nodeLimit = 200'000'000);

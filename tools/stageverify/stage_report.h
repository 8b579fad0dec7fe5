// Per-hundred statistics of a verified stage set: board size, pieces, fish, forks, empty
// cells and the uniqueness search effort, the last as a measure of difficulty.
#pragma once

#include <string>
#include <vector>

#include "core/stage_rules.h"

struct VerifiedStage {
  int stage = 0;
  StageFacts facts;
};

std::string FormatStageReport(const std::vector<VerifiedStage>& stages);

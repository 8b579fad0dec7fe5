// The stage rules' verdict on a map the editor just wrote, as one status-line text: passed
// (solvable, one solution in both modes, routes reaching every fish), or the first rule broken.
#pragma once

#include <cstdint>
#include <string>

#include "core/stage_map.h"

std::string StageVerdict(const StageMap& map, int stageNumber, uint64_t nodeLimit);

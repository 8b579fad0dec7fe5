// The stage after the last one won.
#include "screens/stage_choice.h"

#include <algorithm>

#include "core/piece_rules.h"

int32_t StageChoice::NextAfter(int32_t lastWon) {
  return std::clamp(lastWon, 0, PieceRules::kLastStage) + 1;
}

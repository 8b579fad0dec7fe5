// The standing of a stage from the last stage won.
#include "core/stage_standing.h"

#include <algorithm>

#include "core/piece_rules.h"

int ClearedCount(int32_t lastWon) { return std::clamp(lastWon, 0, PieceRules::kLastStage); }

StageStanding StandingOf(int stage, int32_t lastWon) {
  const int cleared = ClearedCount(lastWon);
  if (stage <= cleared) return StageStanding::Cleared;
  return stage == cleared + 1 ? StageStanding::Next : StageStanding::Locked;
}

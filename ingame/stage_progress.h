// The player's progress in a mode: the highest stage won, which replaying an earlier stage
// never takes back. The win sequence and the result screen both record through this.
#pragma once

#include <cstdint>

#include "core/piece_kinds.h"
#include "data/player_record.h"

// Records `stage` as won in `mode`; false when the record already had it.
inline bool RecordStageCleared(PlayerRecord& record, GameMode mode, int32_t stage) {
  int32_t& won = mode == kRotationMode ? record.rotationStagesWon : record.classicStagesWon;
  if (won >= stage) return false;
  won = stage;
  return true;
}

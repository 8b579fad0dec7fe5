// Where a stage stands for the player: cleared, the next one to play, or still locked. The
// stage map draws and opens stages by this; the last stage won is all it needs to know.
#pragma once

#include <cstdint>

enum class StageStanding : std::uint8_t { Cleared, Next, Locked };

// A stage's standing given the last stage won in its mode; a damaged record's number (below 0
// or past the last stage) is read as the nearest sound one.
StageStanding StandingOf(int stage, int32_t lastWon);
// Cleared stages and the next one can be played.
inline bool IsPlayable(StageStanding standing) { return standing != StageStanding::Locked; }
// Stages cleared in a mode, 0 ... PieceRules::kLastStage.
int ClearedCount(int32_t lastWon);

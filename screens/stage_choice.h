// StageChoice: the stage the game scene plays, handed from scene to scene. The lobby's start
// buttons, the editor's play test and the command line choose it; the game scene reads it,
// fills in the player's next stage when none was chosen, and moves it on to the next stage.
// One per run (a service of the engine); it stores nothing.
#pragma once

#include <cstdint>

#include "core/piece_kinds.h"

struct StageChoice {
  GameMode mode = kClassicMode;
  int stage = 0;      // 0 or less: none chosen yet
  int hintCount = 0;  // the player's hints as the stage was set up

  void Choose(GameMode chosenMode, int chosenStage) {
    mode = chosenMode;
    stage = chosenStage;
  }

  // The stage after the last one won in a mode: 1 for a new player, PieceRules::kLastStage + 1 once
  // every stage is cleared (the game scene then congratulates). A damaged record's number is
  // kept within 0 ... kLastStage first, so the sum never overflows.
  static int32_t NextAfter(int32_t lastWon);
};

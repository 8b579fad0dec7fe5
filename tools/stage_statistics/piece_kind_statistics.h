// Developer statistics of the shipped stages: how many distinct pipe kinds each stage asks
// for, and how many stages ask for each number of kinds. Read through the stage library
// without touching the map the game scene has in play.
#pragma once

#include <vector>

class StageLibrary;

// The distinct pipe kinds on the board of a stage (classic files); -1 when the stage cannot
// be read.
int CountPieceKinds(const StageLibrary& library, int stage);

struct PieceKindTally {
  int kinds = 0;   // distinct pipe kinds (-1: the stage cannot be read)
  int stages = 0;  // stages that ask for that many
  friend bool operator==(const PieceKindTally&, const PieceKindTally&) = default;
};
// Over stages 1 ... `lastStage`, one tally per number of kinds, in the order first met.
std::vector<PieceKindTally> TallyPieceKinds(const StageLibrary& library, int lastStage);
// One log line per tally ("312 stages ask for 4 pipe kinds").
void LogPieceKindTally(const std::vector<PieceKindTally>& tally);

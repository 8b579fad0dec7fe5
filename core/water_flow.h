// The water rules: flooding from the source along connected pipes, the goal test and the
// solution test, as plain functions over the board value. The flood does not change the
// board: it says which cells the water reached, and the scene draws that.
#pragma once

#include <array>
#include <cstdint>

#include "core/board_state.h"

// True when the cell exists and holds a piece open towards `side` (the side of this cell that
// faces where the water or the rabbit comes from).
inline bool AcceptsWaterFrom(const BoardState& board, CellPos pos, Side side) {
  return board.Contains(pos) && OpensTowards(board.PieceAt(pos.x, pos.y), side);
}

// What the flood found; positions in visiting order (x outer, y inner).
struct FloodResult {
  int sourceCount = 0;
  int goalCount = 0;
  std::array<CellPos, PieceRules::kMapCellCount> goals{};
  bool hasStart = false;
  CellPos start{};  // the last source visited
  int rings = 0;    // rings the water spread over, a measure of the route length
  uint64_t wet = 0;  // bit x * 7 + y: the cells the water reached, the sources included

  bool IsWet(int x, int y) const { return (wet >> (x * PieceRules::kMapRows + y)) & 1; }
  bool AllGoalsWet() const;
};

// Spreads water one ring at a time from all sources.
FloodResult FloodWater(const BoardState& board);

enum class SolutionCheck { Match, MissingPipe, WrongPipe };

// Compares the board with the stored solution: every stored pipe cell of the play area must
// hold a piece of exactly that kind; the first difference found is the answer.
SolutionCheck CheckSolution(const BoardState& board, const StageMap& map);

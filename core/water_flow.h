// The water rules: flooding from the source along connected pipes, the goal test and the
// solution test. Plain functions over any PipeBoard; the scene redraws between the steps.
#pragma once

#include <string>

#include "core/board_state.h"
#include "core/core_log.h"

// What the flood found; positions in visiting order (x outer, y inner).
struct FloodResult {
  int sourceCount = 0;
  int goalCount = 0;
  std::array<CellPos, kMaxBoardSide * kMaxBoardSide> goals{};
  bool hasStart = false;
  CellPos start{};  // the last source visited
  int rings = 0;    // rings the water spread over, a measure of the route length
};

// Dries every piece but the sources, then spreads water one ring at a time from all
// sources. A board larger than 7 x 7 is not flooded.
template <PipeBoard B>
FloodResult FloodWater(B& board) {
  FloodResult result;
  const int width = board.Width();
  const int height = board.Height();
  if (width > kMaxBoardSide || height > kMaxBoardSide) {
    CoreLogError("Flood_Water: the board is larger than 7 x 7");
    return result;
  }
  std::array<CellPos, kMaxBoardSide * kMaxBoardSide> ring{};
  std::array<CellPos, kMaxBoardSide * kMaxBoardSide> next{};
  int ringSize = 0;
  for (int x = 0; x < width; ++x) {
    for (int y = 0; y < height; ++y) {
      if (!board.HasPiece(x, y)) continue;
      const PieceKind type = board.PieceAt(x, y);
      if (type == kWaterSource) {
        ring[ringSize++] = {x, y};
        ++result.sourceCount;
        result.hasStart = true;
        result.start = {x, y};
        continue;
      }
      if (PieceRules::IsFish(type)) result.goals[result.goalCount++] = {x, y};
      board.SetWater(x, y, false);
    }
  }
  while (ringSize > 0) {
    int nextSize = 0;
    uint64_t joined = 0;  // cells already in the next ring, bit x * 7 + y
    for (int r = 0; r < ringSize; ++r) {
      const CellPos from = ring[r];
      const PieceKind fromType = board.PieceAt(from.x, from.y);
      for (int d = kSideTop; d < kSideCount; ++d) {
        const auto way = static_cast<Side>(d);
        if (!PieceRules::IsOpen(fromType, way)) continue;
        const CellPos to = PieceRules::Neighbour(from, way);
        if (!AcceptsWaterFrom(board, to, PieceRules::OppositeSide(way))) continue;
        if (board.IsWaterOn(to.x, to.y)) continue;
        if (!PieceRules::CanPassWaterBetween(fromType, board.PieceAt(to.x, to.y))) continue;
        const uint64_t bit = uint64_t{1} << (to.x * kMaxBoardSide + to.y);
        if (joined & bit) continue;
        joined |= bit;
        next[nextSize++] = to;
      }
    }
    for (int n = 0; n < nextSize; ++n) board.SetWater(next[n].x, next[n].y, true);
    ring = next;
    ringSize = nextSize;
    if (nextSize > 0) ++result.rings;
  }
  return result;
}

template <PipeBoard B>
bool AllGoalsWet(const B& board, const FloodResult& flood) {
  for (int g = 0; g < flood.goalCount; ++g) {
    if (!board.IsWaterOn(flood.goals[g].x, flood.goals[g].y)) return false;
  }
  return true;
}

enum class SolutionCheck { Match, MissingPipe, WrongPipe };

// Compares the board with the stored solution: every stored pipe cell of the play area must
// hold a piece of exactly that type. Logs the first difference, as the game always has.
template <PipeBoard B>
SolutionCheck CheckSolution(const B& board, const StageMap& map) {
  for (int x = 0; x < board.Width(); ++x) {
    for (int y = 0; y < board.Height(); ++y) {
      const PieceKind stored = map.BoardKindAt(x, y);
      if (!PieceRules::IsPipe(stored)) continue;
      if (!board.HasPiece(x, y)) {
        CoreLogInfo("파이프가 들어가야할 자리에 파이프가 없다.");
        return SolutionCheck::MissingPipe;
      }
      if (board.PieceAt(x, y) != stored) {
        CoreLogInfo("파이프 종류가 다르다.");
        return SolutionCheck::WrongPipe;
      }
    }
  }
  return SolutionCheck::Match;
}

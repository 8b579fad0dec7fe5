// The water rules: flooding from the source along connected pipes, the goal test and the
// solution test. Plain functions over any PipeBoard; the scene redraws between the steps.
#pragma once

#include <string>

#include "core/core_log.h"
#include "core/pipe_board.h"

// What the flood found; positions in visiting order (x outer, y inner).
struct FloodResult {
  int sourceCount = 0;
  int goalCount = 0;
  std::array<PipePos, kMaxBoardSide * kMaxBoardSide> goals{};
  bool hasStart = false;
  PipePos start{};  // the last source visited
  int rings = 0;    // rings the water spread over, a measure of the route length
};

// Dries every piece but the sources, then spreads water one ring at a time from all
// sources. A board larger than 7 x 7 is not flooded.
template <PipeBoard B>
FloodResult Flood_Water(B& board) {
  FloodResult result;
  const int width = board.Width();
  const int height = board.Height();
  if (width > kMaxBoardSide || height > kMaxBoardSide) {
    Core_Log_Error("Flood_Water: the board is larger than 7 x 7");
    return result;
  }
  std::array<PipePos, kMaxBoardSide * kMaxBoardSide> ring{};
  std::array<PipePos, kMaxBoardSide * kMaxBoardSide> next{};
  int ringSize = 0;
  for (int x = 0; x < width; ++x) {
    for (int y = 0; y < height; ++y) {
      if (!board.HasPiece(x, y)) continue;
      const PIPE_TYPE type = board.PieceAt(x, y);
      if (type == PT_START_WATER) {
        ring[ringSize++] = {x, y};
        ++result.sourceCount;
        result.hasStart = true;
        result.start = {x, y};
        continue;
      }
      if (PIPECONST::IsFinish_Fish(type)) result.goals[result.goalCount++] = {x, y};
      board.SetWater(x, y, false);
    }
  }
  while (ringSize > 0) {
    int nextSize = 0;
    uint64_t joined = 0;  // cells already in the next ring, bit x * 7 + y
    for (int r = 0; r < ringSize; ++r) {
      const PipePos from = ring[r];
      const PIPE_TYPE fromType = board.PieceAt(from.x, from.y);
      for (int d = PWT_T; d < PWT_COUNT; ++d) {
        const auto way = static_cast<PIPE_WAY_TYPE>(d);
        if (!PIPECONST::IsOpen(fromType, way)) continue;
        const PipePos to = PIPECONST::Get_Next_Pos(from, way);
        if (!IsCanWaterIn(board, to, PIPECONST::Get_Opposite_Way(way))) continue;
        if (board.IsWaterOn(to.x, to.y)) continue;
        if (!PIPECONST::IsCanConnect_By_Type(fromType, board.PieceAt(to.x, to.y))) continue;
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
bool All_Goals_Wet(const B& board, const FloodResult& flood) {
  for (int g = 0; g < flood.goalCount; ++g) {
    if (!board.IsWaterOn(flood.goals[g].x, flood.goals[g].y)) return false;
  }
  return true;
}

enum class SolutionCheck { Match, MissingPipe, WrongPipe };

// Compares the board with the stored solution: every stored pipe cell of the play area must
// hold a piece of exactly that type. Logs the first difference, as the game always has.
template <PipeBoard B>
SolutionCheck Check_Solution(const B& board, const JSON_MapData_Root& map) {
  for (int x = 0; x < board.Width(); ++x) {
    for (int y = 0; y < board.Height(); ++y) {
      const PIPE_TYPE stored = map.Board_Type(x, y);
      if (!PIPECONST::IsPIPE(stored)) continue;
      if (!board.HasPiece(x, y)) {
        Core_Log_Info("파이프가 들어가야할 자리에 파이프가 없다.");
        return SolutionCheck::MissingPipe;
      }
      if (board.PieceAt(x, y) != stored) {
        Core_Log_Info("파이프 종류가 다르다.");
        return SolutionCheck::WrongPipe;
      }
    }
  }
  return SolutionCheck::Match;
}

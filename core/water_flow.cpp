// The flood, the goal test and the solution test.
#include "core/water_flow.h"

namespace {
// Spreads water over the board as a breadth-first search and holds sets of cells as bits of one
// 64-bit number, where (2, 3) is bit 2 * 7 + 3 = 17. FloodWater first copies what it needs from
// the board into local tables, then grows the wet set ring by ring; AllGoalsWet reads that result.
// CheckSolution is independent of the flood and compares pieces only.
uint64_t BitOf(CellPos pos) { return uint64_t{1} << (pos.x * PieceRules::kMapRows + pos.y); }
}  // namespace

// Without goals the answer is true, so the caller has to make sure there are any.
bool FloodResult::AllGoalsWet() const {
  for (int g = 0; g < goalCount; ++g) {
    if (!IsWet(goals[g].x, goals[g].y)) return false;
  }
  return true;
}

FloodResult FloodWater(const BoardState& board) {
  FloodResult result;
  // What the spreading reads of each cell, looked up once: open sides, sources and fish.
  std::array<uint8_t, PieceRules::kMapCellCount> open{};
  uint64_t sources = 0, fish = 0;
  // A cell enters at most one ring, so arrays with room for every map cell cannot overflow.
  std::array<CellPos, PieceRules::kMapCellCount> ring{};
  std::array<CellPos, PieceRules::kMapCellCount> next{};
  int ringSize = 0;
  for (int x = 0; x < board.width; ++x) {
    for (int y = 0; y < board.height; ++y) {
      const PieceKindInfo& info = KindInfo(board.PieceAt(x, y));
      open[x * PieceRules::kMapRows + y] = info.openSides;
      if (info.group == KindGroup::Source) {
        ring[ringSize++] = {x, y};
        ++result.sourceCount;
        result.hasStart = true;
        result.start = {x, y};
        sources |= BitOf({x, y});
      } else if (info.group == KindGroup::Fish) {
        result.goals[result.goalCount++] = {x, y};
        fish |= BitOf({x, y});
      }
    }
  }
  result.wet = sources;
  while (ringSize > 0) {
    int nextSize = 0;
    uint64_t joined = 0;  // cells already in the next ring
    for (int r = 0; r < ringSize; ++r) {
      const CellPos from = ring[r];
      const uint64_t fromBit = BitOf(from);
      // Water never passes straight between the source and a goal (CanPassWaterBetween).
      const uint64_t barred = (sources & fromBit ? fish : 0) | (fish & fromBit ? sources : 0);
      const uint8_t fromOpen = open[from.x * PieceRules::kMapRows + from.y];
      for (int d = kSideTop; d < kSideCount; ++d) {
        if (!((fromOpen >> d) & 1)) continue;
        const auto side = static_cast<Side>(d);
        const CellPos to = PieceRules::Neighbour(from, side);
        if (!board.Contains(to)) continue;
        if (!((open[to.x * PieceRules::kMapRows + to.y] >> PieceRules::OppositeSide(side)) & 1)) {
          continue;
        }
        const uint64_t bit = BitOf(to);
        // Testing `joined` keeps a cell reached from two cells of the same ring from being entered
        // twice.
        if ((result.wet | joined | barred) & bit) continue;
        joined |= bit;
        next[nextSize++] = to;
      }
    }
    result.wet |= joined;
    ring = next;
    ringSize = nextSize;
    // The empty ring that ends the loop is not counted: a source followed by three pipes in a line
    // gives 3.
    if (nextSize > 0) ++result.rings;
  }
  return result;
}

SolutionCheck CheckSolution(const BoardState& board, const StageMap& map) {
  for (int x = 0; x < board.width; ++x) {
    for (int y = 0; y < board.height; ++y) {
      const PieceKind stored = map.BoardKindAt(x, y);
      // Cells without a stored pipe are skipped, so an extra piece placed there does not spoil a
      // match.
      if (!IsPipe(stored)) continue;
      if (!board.HasPiece(x, y)) return SolutionCheck::MissingPipe;
      if (board.PieceAt(x, y) != stored) return SolutionCheck::WrongPipe;
    }
  }
  return SolutionCheck::Match;
}

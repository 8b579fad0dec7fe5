// Depth-first search over networks grown from the source. Each open end of a wet piece that
// points at an undecided free cell is one decision: the cell takes a piece open back towards
// it (one branch per fitting piece left), or the cell stays closed on that side. Every
// network is met exactly once; dead goals and piece shortfalls cut branches early.
#include "core/solution_search.h"

#include <array>

#include "core/piece_counts.h"

namespace {

constexpr int kMapSide = PieceRules::kMapRows;
constexpr int kCells = PieceRules::kMapCellCount;

enum CellRole : uint8_t { kFree, kPlaced, kFixed };

// The pipes by their place in PipeKinds(), which is also their place in the classic budget.
constexpr auto kPipeIndexOfNumber = [] {
  std::array<int8_t, piece_kind_table::kLargestNumber + 1> index{};
  index.fill(-1);
  for (size_t p = 0; p < PipeKinds().size(); ++p) index[PipeKinds()[p]] = int8_t(p);
  return index;
}();
constexpr int PipeIndex(PieceKind kind) { return kPipeIndexOfNumber[kind]; }

// Cell masks without row 0 and without row 6, to stop shifts wrapping between columns.
constexpr uint64_t RowMask(int row) {
  uint64_t mask = 0;
  for (int x = 0; x < kMapSide; ++x) mask |= uint64_t{1} << (x * kMapSide + row);
  return mask;
}
constexpr uint64_t kAllCells = (uint64_t{1} << kCells) - 1;
constexpr uint64_t kNotRow0 = kAllCells & ~RowMask(0);
constexpr uint64_t kNotRow6 = kAllCells & ~RowMask(6);

struct State {
  std::array<uint8_t, kCells> role{};
  std::array<PieceKind, kCells> piece{};
  std::array<uint8_t, kCells> closed{};  // sides of an undecided cell that must stay closed
  // Pieces left, by pipe index: of the kind (classic) or of the shape's first kind (rotation).
  std::array<int8_t, kPipeKindCount> budget{};
  std::array<uint8_t, 4 * kCells + 4> queue{};  // open ends, cell * 4 + side
  uint64_t wet = 0;
  uint64_t free = 0;  // undecided free cells
  int head = 0;
  int tail = 0;
  int piecesLeft = 0;
  int dryGoals = 0;
};

struct Search {
  int width = 0;
  int height = 0;
  GameMode mode = kClassicMode;
  std::array<PieceKind, kCells> solution{};  // stored pipe of each free cell, or kNoPiece
  std::array<uint8_t, kCells> isGoal{};
  uint64_t goals = 0;
  uint64_t inside = 0;
  uint64_t nodeLimit = 0;
  SolutionSearchResult result;
  bool stop = false;

  static int Index(int x, int y) { return x * kMapSide + y; }
  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }

  // Per pipe index: the kind, its open sides and the budget slot it is paid from.
  std::array<PieceKind, kPipeKindCount> pipeKind{};
  std::array<uint8_t, kPipeKindCount> pipeSides{};
  std::array<int8_t, kPipeKindCount> pipeSlot{};

  void ChoosePipes() {
    for (int p = 0; p < kPipeKindCount; ++p) {
      pipeKind[p] = PipeKinds()[p];
      pipeSides[p] = OpenSideMask(pipeKind[p]);
      pipeSlot[p] = int8_t(mode == kRotationMode ? PipeIndex(ShapeOf(pipeKind[p])) : p);
    }
  }

  static void PushOpenEnds(State& s, int cell) {
    const uint8_t mask = OpenSideMask(s.piece[cell]);
    for (int d = 0; d < 4; ++d) {
      if (mask & (1 << d)) s.queue[s.tail++] = static_cast<uint8_t>(cell * 4 + d);
    }
  }

  static void Wet(State& s, int cell) {
    s.wet |= uint64_t{1} << cell;
    PushOpenEnds(s, cell);
  }

  bool IsStoredSolution(const State& s) const {
    for (int c = 0; c < kCells; ++c) {
      const PieceKind placed = s.role[c] == kPlaced ? s.piece[c] : kNoPiece;
      if (placed != solution[c]) return false;
    }
    return true;
  }

  std::string Describe(const State& s) const {
    std::string text;
    for (int c = 0; c < kCells; ++c) {
      if (s.role[c] != kPlaced) continue;
      if (!text.empty()) text += ' ';
      text += std::to_string(c / kMapSide) + "," + std::to_string(c % kMapSide) + ":" +
              std::to_string(s.piece[c]);
    }
    return text;
  }

  // Cells one step from any cell of `cells`, on the board (cells are x * 7 + y).
  uint64_t Neighbours(uint64_t cells) const {
    const uint64_t up = (cells >> 1) & kNotRow6;    // y - 1; nothing wraps from y 0
    const uint64_t down = (cells << 1) & kNotRow0;  // y + 1; nothing wraps from y 6
    return (up | down | (cells >> kMapSide) | (cells << kMapSide)) & inside;
  }

  // The fewest pieces that still have to be laid to reach every dry goal, or -1 when some dry
  // goal can no longer be reached. Distance grows by one piece per undecided cell crossed,
  // from the cells open ends point at; goals are crossed for nothing, as water passes them.
  // `firstEntry` is the open end being decided, already taken from the queue.
  int PiecesNeeded(const State& s, int firstEntry) const {
    uint64_t targetedFree = 0, targetedGoal = 0;
    const uint64_t dryGoals = goals & ~s.wet;
    for (int q = firstEntry; q < s.tail; ++q) {
      const int from = s.queue[q] / 4;
      const auto side = static_cast<Side>(s.queue[q] % 4);
      const CellPos to = PieceRules::Neighbour({from / kMapSide, from % kMapSide}, side);
      if (!Inside(to.x, to.y)) continue;
      const int c = Index(to.x, to.y);
      const uint64_t bit = uint64_t{1} << c;
      if ((s.free & bit) && !(s.closed[c] & (1 << PieceRules::OppositeSide(side)))) {
        targetedFree |= bit;
      } else if ((dryGoals & bit) && CanPassWaterBetween(s.piece[from], s.piece[c])) {
        targetedGoal |= bit;
      }
    }
    const auto throughGoals = [&](uint64_t cells) {
      for (;;) {
        const uint64_t more = cells | (Neighbours(cells) & dryGoals);
        if (more == cells) return cells;
        cells = more;
      }
    };
    uint64_t reached = throughGoals(targetedGoal);
    uint64_t waiting = dryGoals;
    int needed = 0;
    for (int level = 0;; ++level) {
      if (waiting & reached) {
        waiting &= ~reached;
        needed = level;
      }
      if (!waiting) return needed;
      const uint64_t next = throughGoals(reached | targetedFree | (Neighbours(reached) & s.free));
      if (next == reached) return -1;
      reached = next;
    }
  }

  // A piece left in the tray that fits an open end makes a larger network that still wets
  // every fish: another solution. (Only a stage whose tray holds more than its solution,
  // such as one with pipes stored outside the play area, has pieces left here.)
  int ExtensionCell(const State& s) const {
    for (int q = s.head; q < s.tail; ++q) {
      const int from = s.queue[q] / 4;
      const auto side = static_cast<Side>(s.queue[q] % 4);
      const CellPos to = PieceRules::Neighbour({from / kMapSide, from % kMapSide}, side);
      if (!Inside(to.x, to.y)) continue;
      const int c = Index(to.x, to.y);
      const uint8_t backBit = static_cast<uint8_t>(1 << PieceRules::OppositeSide(side));
      if (!(s.free >> c & 1) || (s.closed[c] & backBit)) continue;
      for (int p = 0; p < kPipeKindCount; ++p) {
        const uint8_t mask = pipeSides[p];
        if ((mask & backBit) && !(mask & s.closed[c]) && s.budget[pipeSlot[p]] > 0) return c;
      }
    }
    return -1;
  }

  void FoundAllWet(const State& s) {
    if (IsStoredSolution(s)) {
      result.solutionFound = true;
      const int extra = s.piecesLeft > 0 ? ExtensionCell(s) : -1;
      if (extra >= 0) {
        result.alternative = true;
        result.alternativeText = Describe(s) + " and one more piece at " +
                                 std::to_string(extra / kMapSide) + "," +
                                 std::to_string(extra % kMapSide);
        stop = true;
      }
      return;
    }
    result.alternative = true;
    result.alternativeText = Describe(s);
    stop = true;
  }

  void Explore(State& s) {
    while (s.head < s.tail) {
      if (stop) return;
      const int entry = s.queue[s.head++];
      const int from = entry / 4;
      const auto side = static_cast<Side>(entry % 4);
      const CellPos to = PieceRules::Neighbour({from / kMapSide, from % kMapSide}, side);
      if (!Inside(to.x, to.y)) continue;
      const int c = Index(to.x, to.y);
      if (s.wet >> c & 1) continue;
      if (s.role[c] == kFixed) {
        if (isGoal[c] && CanPassWaterBetween(s.piece[from], s.piece[c])) {
          Wet(s, c);
          if (--s.dryGoals == 0) {
            FoundAllWet(s);
            return;
          }
        }
        continue;
      }
      if (s.role[c] != kFree) continue;
      const auto back = PieceRules::OppositeSide(side);
      const uint8_t backBit = static_cast<uint8_t>(1 << back);
      if (s.closed[c] & backBit) continue;
      if (s.piecesLeft > 0) {
        const int needed = PiecesNeeded(s, s.head - 1);
        if (needed < 0 || needed > s.piecesLeft) return;
        for (int p = 0; p < kPipeKindCount; ++p) {
          const uint8_t mask = pipeSides[p];
          if (!(mask & backBit) || (mask & s.closed[c])) continue;
          const int slot = pipeSlot[p];
          if (s.budget[slot] <= 0) continue;
          if (++result.nodes > nodeLimit) {
            stop = true;
            return;
          }
          State next = s;
          next.role[c] = kPlaced;
          next.free &= ~(uint64_t{1} << c);
          next.piece[c] = pipeKind[p];
          --next.budget[slot];
          --next.piecesLeft;
          Wet(next, c);
          Explore(next);
          if (stop) return;
        }
      }
      s.closed[c] |= backBit;
    }
  }
};

}  // namespace

SolutionSearchResult SearchSolutions(const StageMap& map, GameMode mode, uint64_t nodeLimit) {
  Search search;
  search.width = map.Width();
  search.height = map.Height();
  search.mode = mode;
  search.nodeLimit = nodeLimit;
  search.ChoosePipes();
  if (search.width < 1 || search.height < 1 || map.areaLeft < 0 || map.areaTop < 0 ||
      map.areaRight >= PieceRules::kMapColumns || map.areaBottom >= PieceRules::kMapRows) {
    return search.result;
  }

  State start;
  PieceCounts counts;
  counts.Count(map);
  if (mode == kRotationMode) {
    for (const auto& [shape, count] : counts.byShape) start.budget[PipeIndex(shape)] = count;
  } else {
    for (const auto& [kind, count] : counts.byKind) {
      start.budget[PipeIndex(static_cast<PieceKind>(kind))] = count;
    }
  }
  for (const auto& [kind, count] : counts.byKind) start.piecesLeft += count;

  std::array<int, kCells> sources{};
  int sourceCount = 0;
  for (int x = 0; x < search.width; ++x) {
    for (int y = 0; y < search.height; ++y) {
      const int c = Search::Index(x, y);
      const PieceKind stored = map.BoardKindAt(x, y);
      if (IsFixedContent(stored)) {
        start.role[c] = kFixed;
        search.inside |= uint64_t{1} << c;
        start.piece[c] = stored;
        if (KindInfo(stored).group == KindGroup::Source) sources[sourceCount++] = c;
        if (IsFish(stored)) {
          search.isGoal[c] = 1;
          search.goals |= uint64_t{1} << c;
          ++start.dryGoals;
        }
      } else {
        start.role[c] = kFree;
        start.free |= uint64_t{1} << c;
        search.inside |= uint64_t{1} << c;
        if (IsPipe(stored)) search.solution[c] = stored;
      }
    }
  }
  for (int i = 0; i < sourceCount; ++i) Search::Wet(start, sources[i]);
  if (start.dryGoals == 0) {
    search.FoundAllWet(start);
  } else {
    search.Explore(start);
  }
  search.result.complete = !search.stop || search.result.alternative;
  return search.result;
}

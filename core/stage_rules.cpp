// Judging a stage: content and layout, the solved board's water and routes, uniqueness.
#include "core/stage_rules.h"

#include <algorithm>

#include "core/board_check.h"
#include "core/piece_counts.h"
#include "core/solution_search.h"

namespace {

// Judges a stage in passes that add to one shared StageJudgement: CheckContent reads the map,
// CheckSolvedBoard floods the solved board and follows its routes, and JudgeStage can then search
// both modes for another solution. A pass runs only when those before it left no problem, so later
// ones rely on what was established, such as a single source. Within CheckContent a problem does
// not stop the scan, so one run can report several. When judging ends early, the facts of the
// later passes keep their zero defaults.
std::string CellName(int x, int y) {
  // Appended piece by piece: g++ 12 at -O3 takes `"(" + std::string` (an insert at the
  // front) for an overlapping copy and raises a false -Wrestrict.
  std::string name = "(";
  name += std::to_string(x);
  name += ", ";
  name += std::to_string(y);
  name += ')';
  return name;
}

// Scans the whole map, not just the play area, so stray content outside it is found too. The
// counts are added to the facts, which therefore have to start at zero.
void CheckContent(const StageMap& map, int stageNumber, StageJudgement& judged) {
  auto& problems = judged.problems;
  auto& facts = judged.facts;
  if (map.stageNumber != stageNumber) {
    problems.push_back("MAP_INDEX_ is " + std::to_string(map.stageNumber));
  }
  int sources = 0;
  for (int x = 0; x < PieceRules::kMapColumns; ++x) {
    for (int y = 0; y < PieceRules::kMapRows; ++y) {
      const StageCell& cell = map.Cell(x, y);
      const auto kind = static_cast<PieceKind>(cell.kind);
      const KindGroup group = KindInfo(kind).group;
      const bool inside =
          x >= map.areaLeft && x <= map.areaRight && y >= map.areaTop && y <= map.areaBottom;
      if (!inside) {
        if (kind != kNoPiece || cell.itemCount != 0) {
          problems.push_back("map cell " + CellName(x, y) + " outside the play area is used");
        }
        // Outside cells skip the counts below, so a stray fish there is reported but does not add
        // to the fish total.
        continue;
      }
      // A shipped stage holds only what the game draws and plays.
      const bool allowed = group == KindGroup::Empty || group == KindGroup::Pipe ||
                           group == KindGroup::Source || group == KindGroup::Fish ||
                           group == KindGroup::Rock;
      // The cell still goes through the checks below, so a refused kind that carries a footprint
      // gives two problems.
      if (!allowed) {
        problems.push_back("map cell " + CellName(x, y) + " holds type " + std::to_string(kind));
      }
      if (group == KindGroup::Source) ++sources;
      if (group == KindGroup::Fish) {
        ++facts.fish;
        // Keeps each look once, in the order the column by column scan first meets it.
        if (std::find(facts.fishLooks.begin(), facts.fishLooks.end(), kind) ==
            facts.fishLooks.end()) {
          facts.fishLooks.push_back(kind);
        }
      }
      if (cell.itemCount > 0) {
        ++facts.footprints;
        if (group != KindGroup::Empty && group != KindGroup::Pipe) {
          problems.push_back("footprint on fixed cell " + CellName(x, y));
        }
      }
      if (group == KindGroup::Empty) ++facts.emptyCells;
      if (group == KindGroup::Pipe) ++facts.pieces;
      // The four quarters of a big rock sit where their names say.
      struct Quarter {
        PieceKind kind;
        int dx, dy;  // offset of the top-left quarter
      };
      // Each quarter leads back to the same top-left cell: a bottom-right quarter at (4, 5) gives
      // (3, 4), and the square (3, 4) to (4, 5) is then compared.
      static constexpr Quarter kQuarters[] = {{kBigRockTopLeft, 0, 0},
                                              {kBigRockTopRight, -1, 0},
                                              {kBigRockBottomLeft, 0, -1},
                                              {kBigRockBottomRight, -1, -1}};
      for (const Quarter& q : kQuarters) {
        if (kind != q.kind) continue;
        const int left = x + q.dx, top = y + q.dy;
        // The bounds come first, so the cells are read only when the whole square lies in the play
        // area. A rock with one quarter missing is reported once for each of the three left.
        const bool fits = left >= map.areaLeft && top >= map.areaTop && left + 1 <= map.areaRight &&
                          top + 1 <= map.areaBottom &&
                          map.Cell(left, top).kind == kBigRockTopLeft &&
                          map.Cell(left + 1, top).kind == kBigRockTopRight &&
                          map.Cell(left, top + 1).kind == kBigRockBottomLeft &&
                          map.Cell(left + 1, top + 1).kind == kBigRockBottomRight;
        if (!fits) problems.push_back("big rock quarter out of place at " + CellName(x, y));
      }
    }
  }
  if (sources != 1) problems.push_back(std::to_string(sources) + " water sources, not 1");
  // CheckSolvedBoard wants a separate route end for every fish, so a stage with more fish than
  // routes could not pass.
  if (facts.fish < 1 || facts.fish > kMaxRoutes) {
    problems.push_back(std::to_string(facts.fish) + " fish, not 1 to 3");
  }
  if (facts.pieces == 0) problems.push_back("no pipe to place");
  // The first tutorials point at these cells.
  if (stageNumber == 1 && map.BoardKindAt(1, 1) != kStraightRightLeft) {
    problems.push_back("stage 1 needs the horizontal straight on board cell (1, 1)");
  }
  if (stageNumber == 2 && !IsPipe(map.BoardKindAt(2, 1))) {
    problems.push_back("stage 2 needs a pipe on board cell (2, 1)");
  }
}

// Solves the board with the stored pipes and checks water, shape and routes.
void CheckSolvedBoard(const StageMap& map, StageJudgement& judged) {
  auto& problems = judged.problems;
  auto& facts = judged.facts;
  const BoardState board = BoardState::Solved(map);
  RabbitRoutes routes;
  const BoardCheckResult check = CheckBoard(board, map, routes);
  const FloodResult& flood = check.flood;
  // The checks below read the flood and the routes as those of a winning board, so a losing one
  // ends here with a single problem.
  if (check.outcome != BoardCheckOutcome::Won) {
    problems.push_back("the stored solution does not win");
    return;
  }
  const int w = board.width, h = board.height;
  int edges = 0, wetCells = 0;
  for (int x = 0; x < w; ++x) {
    for (int y = 0; y < h; ++y) {
      const PieceKind kind = board.PieceAt(x, y);
      const bool fish = IsFish(kind), source = KindInfo(kind).group == KindGroup::Source;
      // AllGoalsWet looks at goals alone, so pipes left dry have to be looked for separately.
      if (IsPipe(kind) && !flood.IsWet(x, y)) {
        problems.push_back("solution pipe at " + CellName(x, y) + " stays dry");
      }
      if (!flood.IsWet(x, y)) continue;
      ++wetCells;
      int degree = 0;
      for (int d = kSideTop; d < kSideCount; ++d) {
        const auto side = static_cast<Side>(d);
        const CellPos n = PieceRules::Neighbour({x, y}, side);
        // A connection needs both cells open towards each other and both wet. AcceptsWaterFrom has
        // to come before the IsWet test of the neighbour: it rejects positions off the board,
        // while IsWet shifts by whatever position it is given.
        if (!OpensTowards(kind, side) ||
            !AcceptsWaterFrom(board, n, PieceRules::OppositeSide(side)) ||
            !flood.IsWet(n.x, n.y)) {
          continue;
        }
        if (!CanPassWaterBetween(kind, board.PieceAt(n.x, n.y))) {
          // Water never crosses between the source and a fish beside it.
          if (fish) problems.push_back("fish at " + CellName(x, y) + " next to the source");
          continue;
        }
        ++degree;
        // Each connection is met from both of its cells, so this total is twice the number of
        // connections.
        ++edges;
      }
      // A fish with two connections would have water running through it, and a route could lead
      // past it.
      if (fish && degree != 1) {
        problems.push_back("fish at " + CellName(x, y) + " is not at an end of the network");
      }
      // One side of a pipe brings the water in, so it takes three connections to branch. The
      // source has no incoming side and branches from two.
      if (IsPipe(kind) && degree >= 3) ++facts.forks;
      if (source && degree >= 2) ++facts.forks;
      if (ShapeOf(kind) == kTeeTopRightLeft) ++facts.tees;
      if (kind == kCross) ++facts.crosses;
    }
  }
  // The flood starts from one source, so the wet cells hang together, and such a network is a tree
  // exactly when it has one connection fewer than cells. Four wet cells in a closed square give
  // edges = 8, and 8 / 2 = 4 is not 3.
  if (edges / 2 != wetCells - 1) problems.push_back("the wet network has a loop");
  std::vector<CellPos> ends;
  for (const auto& route : routes) {
    if (!route.inUse) continue;
    ++facts.routes;
    const CellPos last = route.LastPos();
    if (!IsFish(board.PieceAt(last.x, last.y))) {
      problems.push_back("route " + std::to_string(route.number) + " does not end at a fish");
    } else if (std::find(ends.begin(), ends.end(), last) != ends.end()) {
      // The repeated end is not stored, so the comparison with the fish count below falls short as
      // well.
      problems.push_back("two routes end at the fish at " + CellName(last.x, last.y));
    } else {
      ends.push_back(last);
    }
  }
  // The ends are distinct fish, so equal counts mean that every fish has its own route.
  if (static_cast<int>(ends.size()) != facts.fish) {
    problems.push_back("routes reach " + std::to_string(ends.size()) + " of " +
                       std::to_string(facts.fish) + " fish");
  }
  for (int i = 0; i < kMaxRoutes; ++i) {
    const RouteTrouble& trouble = check.routeWalk.routes[i];
    if (trouble.tooManyForks) {
      problems.push_back("route " + std::to_string(i) + " forks more ways than three rabbits walk");
    }
    if (trouble.stepLimit) {
      problems.push_back("route " + std::to_string(i) + " stops short of a fish");
    }
  }
}

}  // namespace

// The cheap passes go first, and the search starts only for a stage whose stored solution is known
// to win.
StageJudgement JudgeStage(const StageMap& map, int stageNumber, bool checkUnique,
                          uint64_t nodeLimit) {
  StageJudgement judged;
  judged.facts.width = map.Width();
  judged.facts.height = map.Height();
  CheckContent(map, stageNumber, judged);
  if (!judged.ok()) return judged;
  CheckSolvedBoard(map, judged);
  if (!judged.ok() || !checkUnique) return judged;
  // A problem in the first mode does not stop the second, so both node counts are filled once the
  // search is reached.
  const GameMode modes[] = {kClassicMode, kRotationMode};
  for (const GameMode mode : modes) {
    const SolutionSearchResult search = SearchSolutions(map, mode, nodeLimit);
    const char* name = mode == kClassicMode ? "classic" : "rotation";
    (mode == kClassicMode ? judged.facts.classicNodes : judged.facts.rotationNodes) = search.nodes;
    // The order matters: a search cut off at the node limit proves nothing about uniqueness, so it
    // counts as a problem before its findings are read. A complete search that missed the stored
    // solution is reported too, since its finding no alternative would then mean little.
    if (!search.complete) {
      judged.problems.push_back(std::string(name) + " search gave up after " +
                                std::to_string(search.nodes) + " pieces");
    } else if (search.alternative) {
      judged.problems.push_back(std::string("another ") + name +
                                " solution wets every fish: " + search.alternativeText);
    } else if (!search.solutionFound) {
      judged.problems.push_back(std::string(name) + " search did not find the solution");
    }
  }
  return judged;
}

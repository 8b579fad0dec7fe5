// Judging a stage: content and layout, the solved board's water and routes, uniqueness.
#include "core/stage_rules.h"

#include <algorithm>

#include "core/board_check.h"
#include "core/piece_counts.h"
#include "core/solution_search.h"

namespace {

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
      const auto type = static_cast<PieceKind>(cell.kind);
      const bool inside =
          x >= map.areaLeft && x <= map.areaRight && y >= map.areaTop && y <= map.areaBottom;
      if (!inside) {
        if (type != kNoPiece || cell.itemCount != 0) {
          problems.push_back("map cell " + CellName(x, y) + " outside the play area is used");
        }
        continue;
      }
      const bool allowed = type == kNoPiece || PieceRules::IsPipe(type) ||
                           (type >= kWaterSource && type <= kFishLook3);
      if (!allowed) {
        problems.push_back("map cell " + CellName(x, y) + " holds type " + std::to_string(type));
      }
      if (type == kWaterSource) ++sources;
      if (PieceRules::IsFish(type)) {
        ++facts.fish;
        if (std::find(facts.fishLooks.begin(), facts.fishLooks.end(), type) ==
            facts.fishLooks.end()) {
          facts.fishLooks.push_back(type);
        }
      }
      if (cell.itemCount > 0) {
        ++facts.footprints;
        if (type != kNoPiece && !PieceRules::IsPipe(type)) {
          problems.push_back("footprint on fixed cell " + CellName(x, y));
        }
      }
      if (type == kNoPiece) ++facts.emptyCells;
      if (PieceRules::IsPipe(type)) ++facts.pieces;
      // The four quarters of a big rock sit where their names say.
      struct Quarter {
        PieceKind type;
        int dx, dy;  // offset of the top-left quarter
      };
      static constexpr Quarter kQuarters[] = {{kBigRockTopLeft, 0, 0},
                                              {kBigRockTopRight, -1, 0},
                                              {kBigRockBottomLeft, 0, -1},
                                              {kBigRockBottomRight, -1, -1}};
      for (const Quarter& q : kQuarters) {
        if (type != q.type) continue;
        const int left = x + q.dx, top = y + q.dy;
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
  if (facts.fish < 1 || facts.fish > PieceRules::kMaxRabbits) {
    problems.push_back(std::to_string(facts.fish) + " fish, not 1 to 3");
  }
  if (facts.pieces == 0) problems.push_back("no pipe to place");
  // The first tutorials point at these cells.
  if (stageNumber == 1 && map.BoardKindAt(1, 1) != kStraightRightLeft) {
    problems.push_back("stage 1 needs the horizontal straight on board cell (1, 1)");
  }
  if (stageNumber == 2 && !PieceRules::IsPipe(map.BoardKindAt(2, 1))) {
    problems.push_back("stage 2 needs a pipe on board cell (2, 1)");
  }
}

// Solves the board with the stored pipes and checks water, shape and routes.
void CheckSolvedBoard(const StageMap& map, StageJudgement& judged) {
  auto& problems = judged.problems;
  auto& facts = judged.facts;
  BoardState board = BoardState::FromMap(map, true);
  RabbitRoutes routes;
  CoreLogCapture logged;
  const BoardCheckResult check = CheckBoard(board, map, routes);
  if (check.outcome != BoardCheckOutcome::Won) {
    problems.push_back("the stored solution does not win");
    return;
  }
  const int w = board.Width(), h = board.Height();
  int edges = 0, wetCells = 0;
  for (int x = 0; x < w; ++x) {
    for (int y = 0; y < h; ++y) {
      const PieceKind type = board.PieceAt(x, y);
      if (PieceRules::IsPipe(type) && !board.IsWaterOn(x, y)) {
        problems.push_back("solution pipe at " + CellName(x, y) + " stays dry");
      }
      if (!board.IsWaterOn(x, y)) continue;
      ++wetCells;
      int degree = 0;
      for (int d = kSideTop; d < kSideCount; ++d) {
        const auto way = static_cast<Side>(d);
        const CellPos n = PieceRules::Neighbour({x, y}, way);
        if (!PieceRules::IsOpen(type, way) ||
            !AcceptsWaterFrom(board, n, PieceRules::OppositeSide(way)) ||
            !board.IsWaterOn(n.x, n.y)) {
          continue;
        }
        if (PieceRules::IsFish(type) && board.PieceAt(n.x, n.y) == kWaterSource) {
          problems.push_back("fish at " + CellName(x, y) + " next to the source");
          continue;
        }
        if (type == kWaterSource && PieceRules::IsFish(board.PieceAt(n.x, n.y))) continue;
        ++degree;
        ++edges;
      }
      if (PieceRules::IsFish(type) && degree != 1) {
        problems.push_back("fish at " + CellName(x, y) + " is not at an end of the network");
      }
      if (PieceRules::IsPipe(type) && degree >= 3) ++facts.forks;
      if (type == kWaterSource && degree >= 2) ++facts.forks;
      if (PieceRules::ShapeKey(type) == kTeeTopRightLeft) ++facts.tees;
      if (type == kCross) ++facts.crosses;
    }
  }
  if (edges / 2 != wetCells - 1) problems.push_back("the wet network has a loop");
  std::vector<CellPos> ends;
  for (const auto& route : routes) {
    if (!route.inUse) continue;
    ++facts.routes;
    const CellPos last = route.LastPos();
    if (!PieceRules::IsFish(board.PieceAt(last.x, last.y))) {
      problems.push_back("route " + std::to_string(route.number) + " does not end at a fish");
    } else if (std::find(ends.begin(), ends.end(), last) != ends.end()) {
      problems.push_back("two routes end at the fish at " + CellName(last.x, last.y));
    } else {
      ends.push_back(last);
    }
  }
  if (static_cast<int>(ends.size()) != facts.fish) {
    problems.push_back("routes reach " + std::to_string(ends.size()) + " of " +
                       std::to_string(facts.fish) + " fish");
  }
  for (const auto& entry : logged.Lines()) {
    const std::string& line = entry.text;
    if (line.rfind("Wrong", 0) == 0 || line.rfind("3번째", 0) == 0 ||
        line == "if (forcount > 1000)") {
      problems.push_back("route walk logged \"" + line + "\"");
    }
  }
}

}  // namespace

StageJudgement JudgeStage(const StageMap& map, int stageNumber, bool checkUnique,
                          uint64_t nodeLimit) {
  StageJudgement judged;
  judged.facts.width = map.Width();
  judged.facts.height = map.Height();
  CheckContent(map, stageNumber, judged);
  if (!judged.ok()) return judged;
  CheckSolvedBoard(map, judged);
  if (!judged.ok() || !checkUnique) return judged;
  const GameMode modes[] = {kClassicMode, kRotationMode};
  for (const GameMode mode : modes) {
    const SolutionSearchResult search = SearchSolutions(map, mode, nodeLimit);
    const char* name = mode == kClassicMode ? "classic" : "rotation";
    (mode == kClassicMode ? judged.facts.classicNodes : judged.facts.rotationNodes) = search.nodes;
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

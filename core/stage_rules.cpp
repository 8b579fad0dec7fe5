// Judging a stage: content and layout, the solved board's water and routes, uniqueness.
#include "core/stage_rules.h"

#include <algorithm>

#include "core/pipe_check.h"
#include "core/pipe_counts.h"
#include "core/solution_search.h"

namespace {

std::string Cell_Name(int x, int y) {
  // Appended piece by piece: g++ 12 at -O3 takes `"(" + std::string` (an insert at the
  // front) for an overlapping copy and raises a false -Wrestrict.
  std::string name = "(";
  name += std::to_string(x);
  name += ", ";
  name += std::to_string(y);
  name += ')';
  return name;
}

void Check_Content(const JSON_MapData_Root& map, int stageNumber, StageJudgement& judged) {
  auto& problems = judged.problems;
  auto& facts = judged.facts;
  if (map.MAP_INDEX_ != stageNumber) {
    problems.push_back("MAP_INDEX_ is " + std::to_string(map.MAP_INDEX_));
  }
  int sources = 0;
  for (int x = 0; x < PIPECONST::MAP_MAX_X_; ++x) {
    for (int y = 0; y < PIPECONST::MAP_MAX_Y_; ++y) {
      const JSON_PIPE& cell = map.Cell(x, y);
      const auto type = static_cast<PIPE_TYPE>(cell.PIPE_TYPE_);
      const bool inside =
          x >= map.START_X_ && x <= map.FINISH_X_ && y >= map.START_Y_ && y <= map.FINISH_Y_;
      if (!inside) {
        if (type != PT_NONE || cell.ITEM_COUNT_ != 0) {
          problems.push_back("map cell " + Cell_Name(x, y) + " outside the play area is used");
        }
        continue;
      }
      const bool allowed = type == PT_NONE || PIPECONST::IsPIPE(type) ||
                           (type >= PT_START_WATER && type <= PT_END_FISH_03);
      if (!allowed) {
        problems.push_back("map cell " + Cell_Name(x, y) + " holds type " + std::to_string(type));
      }
      if (type == PT_START_WATER) ++sources;
      if (PIPECONST::IsFinish_Fish(type)) {
        ++facts.fish;
        if (std::find(facts.fishLooks.begin(), facts.fishLooks.end(), type) ==
            facts.fishLooks.end()) {
          facts.fishLooks.push_back(type);
        }
      }
      if (cell.ITEM_COUNT_ > 0) {
        ++facts.footprints;
        if (type != PT_NONE && !PIPECONST::IsPIPE(type)) {
          problems.push_back("footprint on fixed cell " + Cell_Name(x, y));
        }
      }
      if (type == PT_NONE) ++facts.emptyCells;
      if (PIPECONST::IsPIPE(type)) ++facts.pieces;
      // The four quarters of a big rock sit where their names say.
      struct Quarter {
        PIPE_TYPE type;
        int dx, dy;  // offset of the top-left quarter
      };
      static constexpr Quarter kQuarters[] = {{PT_ROCK_02_TL, 0, 0},
                                              {PT_ROCK_02_TR, -1, 0},
                                              {PT_ROCK_02_BL, 0, -1},
                                              {PT_ROCK_02_BR, -1, -1}};
      for (const Quarter& q : kQuarters) {
        if (type != q.type) continue;
        const int left = x + q.dx, top = y + q.dy;
        const bool fits = left >= map.START_X_ && top >= map.START_Y_ &&
                          left + 1 <= map.FINISH_X_ && top + 1 <= map.FINISH_Y_ &&
                          map.Cell(left, top).PIPE_TYPE_ == PT_ROCK_02_TL &&
                          map.Cell(left + 1, top).PIPE_TYPE_ == PT_ROCK_02_TR &&
                          map.Cell(left, top + 1).PIPE_TYPE_ == PT_ROCK_02_BL &&
                          map.Cell(left + 1, top + 1).PIPE_TYPE_ == PT_ROCK_02_BR;
        if (!fits) problems.push_back("big rock quarter out of place at " + Cell_Name(x, y));
      }
    }
  }
  if (sources != 1) problems.push_back(std::to_string(sources) + " water sources, not 1");
  if (facts.fish < 1 || facts.fish > PIPECONST::MAX_RABBIT_) {
    problems.push_back(std::to_string(facts.fish) + " fish, not 1 to 3");
  }
  if (facts.pieces == 0) problems.push_back("no pipe to place");
  // The first tutorials point at these cells.
  if (stageNumber == 1 && map.Board_Type(1, 1) != PT_R_L) {
    problems.push_back("stage 1 needs the horizontal straight on board cell (1, 1)");
  }
  if (stageNumber == 2 && !PIPECONST::IsPIPE(map.Board_Type(2, 1))) {
    problems.push_back("stage 2 needs a pipe on board cell (2, 1)");
  }
}

// Solves the board with the stored pipes and checks water, shape and routes.
void Check_Solved_Board(const JSON_MapData_Root& map, StageJudgement& judged) {
  auto& problems = judged.problems;
  auto& facts = judged.facts;
  PlainBoard board = PlainBoard::From_Map(map, true);
  RabbitRoutes routes;
  CoreLogCapture logged;
  const PipeCheckResult check = Check_Pipe_Rules(board, map, routes);
  if (check.outcome != PipeCheckOutcome::Won) {
    problems.push_back("the stored solution does not win");
    return;
  }
  const int w = board.Width(), h = board.Height();
  int edges = 0, wetCells = 0;
  for (int x = 0; x < w; ++x) {
    for (int y = 0; y < h; ++y) {
      const PIPE_TYPE type = board.PieceAt(x, y);
      if (PIPECONST::IsPIPE(type) && !board.IsWaterOn(x, y)) {
        problems.push_back("solution pipe at " + Cell_Name(x, y) + " stays dry");
      }
      if (!board.IsWaterOn(x, y)) continue;
      ++wetCells;
      int degree = 0;
      for (int d = PWT_T; d < PWT_COUNT; ++d) {
        const auto way = static_cast<PIPE_WAY_TYPE>(d);
        const PipePos n = PIPECONST::Get_Next_Pos({x, y}, way);
        if (!PIPECONST::IsOpen(type, way) ||
            !IsCanWaterIn(board, n, PIPECONST::Get_Opposite_Way(way)) ||
            !board.IsWaterOn(n.x, n.y)) {
          continue;
        }
        if (PIPECONST::IsFinish_Fish(type) && board.PieceAt(n.x, n.y) == PT_START_WATER) {
          problems.push_back("fish at " + Cell_Name(x, y) + " next to the source");
          continue;
        }
        if (type == PT_START_WATER && PIPECONST::IsFinish_Fish(board.PieceAt(n.x, n.y))) continue;
        ++degree;
        ++edges;
      }
      if (PIPECONST::IsFinish_Fish(type) && degree != 1) {
        problems.push_back("fish at " + Cell_Name(x, y) + " is not at an end of the network");
      }
      if (PIPECONST::IsPIPE(type) && degree >= 3) ++facts.forks;
      if (type == PT_START_WATER && degree >= 2) ++facts.forks;
      if (PIPECONST::Get_Shape_Key(type) == PT_U_R_L) ++facts.tees;
      if (type == PT_U_R_B_L) ++facts.crosses;
    }
  }
  if (edges / 2 != wetCells - 1) problems.push_back("the wet network has a loop");
  std::vector<PipePos> ends;
  for (const auto& route : routes) {
    if (!route.IsUse_) continue;
    ++facts.routes;
    const PipePos last = route.Get_LastPos();
    if (!PIPECONST::IsFinish_Fish(board.PieceAt(last.x, last.y))) {
      problems.push_back("route " + std::to_string(route.Index_) + " does not end at a fish");
    } else if (std::find(ends.begin(), ends.end(), last) != ends.end()) {
      problems.push_back("two routes end at the fish at " + Cell_Name(last.x, last.y));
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

StageJudgement Judge_Stage(const JSON_MapData_Root& map, int stageNumber, bool checkUnique,
                           uint64_t nodeLimit) {
  StageJudgement judged;
  judged.facts.width = map.Width();
  judged.facts.height = map.Height();
  Check_Content(map, stageNumber, judged);
  if (!judged.ok()) return judged;
  Check_Solved_Board(map, judged);
  if (!judged.ok() || !checkUnique) return judged;
  const PIPEGAME_TYPE modes[] = {PGT_CLASSIC, PGT_ROTATION};
  for (const PIPEGAME_TYPE mode : modes) {
    const SolutionSearchResult search = Search_Solutions(map, mode, nodeLimit);
    const char* name = mode == PGT_CLASSIC ? "classic" : "rotation";
    (mode == PGT_CLASSIC ? judged.facts.classicNodes : judged.facts.rotationNodes) = search.nodes;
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

// The uniqueness search: known boards in both modes, its effort bound, and a comparison
// with plain enumeration of every placement on small random boards.
#include "core/solution_search.h"

#include <gtest/gtest.h>

#include <map>

#include "core/pipe_check.h"
#include "core/pipe_counts.h"
#include "tests/core/board_text.h"
#include "tools/stagegen/stage_random.h"

TEST(SolutionSearch, KnownBoards) {
  struct Case {
    const char* name;
    std::vector<std::string> stored;
    bool uniqueClassic, uniqueRotation;
  };
  const Case cases[] = {
      {"rocks around the route", {"S-7", "##F"}, true, true},
      {"empty cells no piece can use", {"S-7", "#.F", "..#"}, true, true},
      {"a turned corner and straight open a second way", {"S-7", "..F"}, true, false},
      {"a subset of the pieces already wets the fish", {"S7", "LF"}, false, false},
      {"the stored pipe does not reach the fish, turned it does", {"S|F"}, false, false},
      {"two fish, one tee", {"FTG", "#|#", "#S#"}, true, true},
  };
  for (const Case& c : cases) {
    const JSON_MapData_Root map = Map_Of_Text(c.stored);
    const auto classic = Search_Solutions(map, PGT_CLASSIC);
    const auto rotation = Search_Solutions(map, PGT_ROTATION);
    EXPECT_TRUE(classic.complete && rotation.complete) << c.name;
    EXPECT_EQ(classic.solutionFound && !classic.alternative, c.uniqueClassic) << c.name;
    EXPECT_EQ(rotation.solutionFound && !rotation.alternative, c.uniqueRotation) << c.name;
    if (rotation.alternative) {
      EXPECT_FALSE(rotation.alternativeText.empty()) << c.name;
    }
  }
}

TEST(SolutionSearch, SpareTrayPiecesMakeAnotherWay) {
  // A pipe stored outside the play area still goes into the tray; on the board it can only
  // lengthen the network, which then still wets the fish.
  JSON_MapData_Root map = Map_Of_Text({"S-F."}, 1, 1);
  map.Cell(0, 0).PIPE_TYPE_ = PT_R_L;
  const auto spare = Search_Solutions(map, PGT_CLASSIC);
  EXPECT_TRUE(spare.alternative);
  EXPECT_NE(spare.alternativeText.find("one more piece"), std::string::npos);
  // With nowhere to put it, the spare piece changes nothing.
  JSON_MapData_Root boxed = Map_Of_Text({"S-F", "###"}, 1, 1);
  boxed.Cell(0, 0).PIPE_TYPE_ = PT_U_B;
  const auto classic = Search_Solutions(boxed, PGT_CLASSIC);
  EXPECT_TRUE(classic.solutionFound);
  EXPECT_FALSE(classic.alternative);
}

TEST(SolutionSearch, EffortBoundMakesTheSearchIncomplete) {
  const JSON_MapData_Root map = Map_Of_Text({".....", ".-7|.", "S-+JF", ".L-..", "....."});
  const auto bounded = Search_Solutions(map, PGT_ROTATION, 5);
  EXPECT_FALSE(bounded.complete);
  EXPECT_GT(bounded.nodes, 5u);
}

namespace {

// Every placement of the tray's pieces on the free cells, checked with the game's own flood.
struct Enumerated {
  bool solutionFound = false;
  bool alternative = false;
};

Enumerated Enumerate(const JSON_MapData_Root& map, PIPEGAME_TYPE mode) {
  PipeCounts counts;
  counts.Count(map);
  std::map<int, int> budget;
  if (mode == PGT_ROTATION) {
    for (const auto& [key, count] : counts.Pipe_List_For_Rot_) budget[key] = count;
  } else {
    budget = counts.Pipe_List_;
  }
  std::vector<PipePos> free;
  for (int x = 0; x < map.Width(); ++x) {
    for (int y = 0; y < map.Height(); ++y) {
      if (!PIPECONST::IsFixed_Content(map.Board_Type(x, y))) free.push_back({x, y});
    }
  }
  Enumerated out;
  PlainBoard board = PlainBoard::From_Map(map, false);
  const auto slot = [mode](int t) {
    return mode == PGT_ROTATION ? PIPECONST::Get_Shape_Key(static_cast<PIPE_TYPE>(t)) : t;
  };
  const std::function<void(size_t)> place = [&](size_t i) {
    if (i == free.size()) {
      const FloodResult flood = Flood_Water(board);
      if (!All_Goals_Wet(board, flood)) return;
      bool same = true;
      for (const PipePos& p : free) {
        const PIPE_TYPE wet = board.HasPiece(p.x, p.y) && board.IsWaterOn(p.x, p.y)
                                  ? board.PieceAt(p.x, p.y)
                                  : PT_NONE;
        const PIPE_TYPE stored = map.Board_Type(p.x, p.y);
        same = same && wet == (PIPECONST::IsPIPE(stored) ? stored : PT_NONE);
      }
      (same ? out.solutionFound : out.alternative) = true;
      return;
    }
    board.Set_Piece(free[i].x, free[i].y, PT_NONE);
    place(i + 1);
    for (int t = PT_U_B; t <= PT_U_R_B_L; ++t) {
      if (budget[slot(t)] <= 0) continue;
      --budget[slot(t)];
      board.Set_Piece(free[i].x, free[i].y, static_cast<PIPE_TYPE>(t));
      place(i + 1);
      ++budget[slot(t)];
    }
    board.Set_Piece(free[i].x, free[i].y, PT_NONE);
  };
  place(0);
  return out;
}

}  // namespace

TEST(SolutionSearch, AgreesWithEnumerationOnSmallBoards) {
  StageRandom random(2024);
  int alternatives = 0, uniques = 0;
  for (int round = 0; round < 200; ++round) {
    // Most rounds keep drawing until the stored pipes wet every fish, so that both unique
    // and ambiguous boards come up; the others take whatever was drawn.
    const bool wantSolved = round % 3 != 0;
    std::vector<std::string> rows;
    for (int draw = 0; draw < 10000; ++draw) {
      rows.assign(3, std::string(3, '.'));
      const char fixed[] = {'S', 'F', 'G', '#', '#'};
      const int fixedCount = random.Between(2, 5);
      for (int f = 0; f < fixedCount; ++f) {
        int x, y;
        do {
          x = random.Below(3);
          y = random.Below(3);
        } while (rows[y][x] != '.');
        rows[y][x] = fixed[f];
      }
      // The free cells that are left hold the stored pipes or stay empty.
      const char pipes[] = "|-r7JL^>T<+";
      int free = 0;
      for (auto& row : rows) {
        for (char& cell : row) {
          if (cell != '.') continue;
          if (++free > 4) {
            cell = '#';
          } else if (random.Chance(0.8)) {
            cell = pipes[random.Below(11)];
          }
        }
      }
      PlainBoard solved = PlainBoard::From_Map(Map_Of_Text(rows), true);
      const bool wet = All_Goals_Wet(solved, Flood_Water(solved));
      if (!wantSolved) break;
      if (!wet) continue;
      // Stored pipes that stay dry would make every board ambiguous: they become rocks.
      for (int x = 0; x < 3; ++x) {
        for (int y = 0; y < 3; ++y) {
          if (PIPECONST::IsPIPE(solved.PieceAt(x, y)) && !solved.IsWaterOn(x, y)) rows[y][x] = '#';
        }
      }
      break;
    }
    const JSON_MapData_Root map = Map_Of_Text(rows);
    for (PIPEGAME_TYPE mode : {PGT_CLASSIC, PGT_ROTATION}) {
      const Enumerated expected = Enumerate(map, mode);
      const SolutionSearchResult found = Search_Solutions(map, mode);
      const std::string where =
          rows[0] + "/" + rows[1] + "/" + rows[2] + " mode " + std::to_string(mode);
      ASSERT_TRUE(found.complete) << where;
      EXPECT_EQ(found.alternative, expected.alternative) << where;
      // Once another way is found the search stops, so it may not have met the stored one.
      if (!expected.alternative) {
        EXPECT_EQ(found.solutionFound, expected.solutionFound) << where;
      }
      alternatives += expected.alternative;
      uniques += expected.solutionFound && !expected.alternative;
    }
  }
  // The random boards cover both answers.
  EXPECT_GT(alternatives, 5);
  EXPECT_GT(uniques, 5);
}

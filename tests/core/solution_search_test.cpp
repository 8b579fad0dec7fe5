// The uniqueness search: known boards in both modes, its effort bound, and a comparison
// with plain enumeration of every placement on small random boards.
#include "core/solution_search.h"

#include <gtest/gtest.h>

#include <map>

#include "core/board_check.h"
#include "core/piece_counts.h"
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
    const StageMap map = MapOfText(c.stored);
    const auto classic = SearchSolutions(map, kClassicMode);
    const auto rotation = SearchSolutions(map, kRotationMode);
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
  StageMap map = MapOfText({"S-F."}, 1, 1);
  map.Cell(0, 0).kind = kStraightRightLeft;
  const auto spare = SearchSolutions(map, kClassicMode);
  EXPECT_TRUE(spare.alternative);
  EXPECT_NE(spare.alternativeText.find("one more piece"), std::string::npos);
  // With nowhere to put it, the spare piece changes nothing.
  StageMap boxed = MapOfText({"S-F", "###"}, 1, 1);
  boxed.Cell(0, 0).kind = kStraightTopBottom;
  const auto classic = SearchSolutions(boxed, kClassicMode);
  EXPECT_TRUE(classic.solutionFound);
  EXPECT_FALSE(classic.alternative);
}

TEST(SolutionSearch, EffortBoundMakesTheSearchIncomplete) {
  const StageMap map = MapOfText({".....", ".-7|.", "S-+JF", ".L-..", "....."});
  const auto bounded = SearchSolutions(map, kRotationMode, 5);
  EXPECT_FALSE(bounded.complete);
  EXPECT_GT(bounded.nodes, 5u);
}

namespace {

// Every placement of the tray's pieces on the free cells, checked with the game's own flood.
struct Enumerated {
  bool solutionFound = false;
  bool alternative = false;
};

Enumerated Enumerate(const StageMap& map, GameMode mode) {
  PieceCounts counts;
  counts.Count(map);
  std::map<int, int> budget;
  if (mode == kRotationMode) {
    for (const auto& [key, count] : counts.byShape) budget[key] = count;
  } else {
    budget = counts.byKind;
  }
  std::vector<CellPos> free;
  for (int x = 0; x < map.Width(); ++x) {
    for (int y = 0; y < map.Height(); ++y) {
      if (!IsFixedContent(map.BoardKindAt(x, y))) free.push_back({x, y});
    }
  }
  Enumerated out;
  BoardState board = BoardState::ForStage(map, kClassicMode);
  const auto slot = [mode](PieceKind kind) {
    return mode == kRotationMode ? ShapeOf(kind) : kind;
  };
  const std::function<void(size_t)> place = [&](size_t i) {
    if (i == free.size()) {
      const FloodResult flood = FloodWater(board);
      if (!flood.AllGoalsWet()) return;
      bool same = true;
      for (const CellPos& p : free) {
        const PieceKind wet = board.HasPiece(p.x, p.y) && flood.IsWet(p.x, p.y)
                                  ? board.PieceAt(p.x, p.y)
                                  : kNoPiece;
        const PieceKind stored = map.BoardKindAt(p.x, p.y);
        same = same && wet == (IsPipe(stored) ? stored : kNoPiece);
      }
      (same ? out.solutionFound : out.alternative) = true;
      return;
    }
    PieceKind& cell = board.At(free[i]).piece;
    cell = kNoPiece;
    place(i + 1);
    for (const PieceKind kind : PipeKinds()) {
      if (budget[slot(kind)] <= 0) continue;
      --budget[slot(kind)];
      cell = kind;
      place(i + 1);
      ++budget[slot(kind)];
    }
    cell = kNoPiece;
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
      const BoardState solved = BoardState::Solved(MapOfText(rows));
      const FloodResult flood = FloodWater(solved);
      const bool wet = flood.AllGoalsWet();
      if (!wantSolved) break;
      if (!wet) continue;
      // Stored pipes that stay dry would make every board ambiguous: they become rocks.
      for (int x = 0; x < 3; ++x) {
        for (int y = 0; y < 3; ++y) {
          if (IsPipe(solved.PieceAt(x, y)) && !flood.IsWet(x, y)) rows[y][x] = '#';
        }
      }
      break;
    }
    const StageMap map = MapOfText(rows);
    for (GameMode mode : {kClassicMode, kRotationMode}) {
      const Enumerated expected = Enumerate(map, mode);
      const SolutionSearchResult found = SearchSolutions(map, mode);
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

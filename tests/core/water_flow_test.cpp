// Flooding, the goal test and the solution test on boards drawn as text.
#include <gtest/gtest.h>

#include "core/board_check.h"
#include "core/board_moves.h"
#include "tests/core/board_text.h"

namespace {

// Water of every cell as text: 'w' wet piece, 'd' dry piece, ' ' no piece.
std::vector<std::string> WaterOf(const BoardState& board, const FloodResult& flood) {
  std::vector<std::string> rows(board.height, std::string(board.width, ' '));
  for (int x = 0; x < board.width; ++x) {
    for (int y = 0; y < board.height; ++y) {
      if (board.HasPiece(x, y)) rows[y][x] = flood.IsWet(x, y) ? 'w' : 'd';
    }
  }
  return rows;
}

}  // namespace

TEST(WaterFlow, FloodCases) {
  struct Case {
    const char* name;
    std::vector<std::string> board;
    std::vector<std::string> water;
    bool goalsWet;
  };
  const Case cases[] = {
      {"straight line to a fish", {"S-F"}, {"www"}, true},
      {"a fish passes water on to a second fish", {"S-F-G"}, {"wwwww"}, true},
      {"fish next to the source stays dry", {"SF"}, {"wd"}, false},
      {"fish next to the source wet by another way", {"SF", "LJ"}, {"ww", "ww"}, true},
      {"pipe not open back passes nothing", {"S|F"}, {"wdd"}, false},
      {"pipe open towards the edge", {"-S-", "#|#"}, {"www", "dwd"}, true},
      {"corner turns the water", {"S7", "#F"}, {"ww", "dw"}, true},
      {"wrong corner", {"Sr", "#F"}, {"wd", "dd"}, false},
      {"tee feeds two fish", {"FTG", "#|#", "#S#"}, {"www", "dwd", "dwd"}, true},
      {"cross passes both ways", {"#F#", "S+-", "#|G"}, {"dwd", "www", "dwd"}, false},
      {"two sources both flood", {"S-F#", "####", "S-G#"}, {"www d", "dddd", "wwwd"}, true},
      {"no goal at all", {"S-"}, {"ww"}, true},
  };
  for (const Case& c : cases) {
    const BoardState board = BoardState::Solved(MapOfText(c.board));
    const FloodResult flood = FloodWater(board);
    std::vector<std::string> water = WaterOf(board, flood);
    std::vector<std::string> expected = c.water;
    for (auto& row : expected) std::erase(row, ' ');
    for (size_t y = 0; y < water.size(); ++y) {
      std::erase(water[y], ' ');
      if (y < expected.size()) {
        EXPECT_EQ(water[y], expected[y]) << c.name << " row " << y;
      }
    }
    EXPECT_EQ(flood.AllGoalsWet(), c.goalsWet) << c.name;
  }
}

TEST(WaterFlow, ReachedTwiceInOneRingJoinsOnce) {
  // Both pipes next to the source reach the goal in the same ring.
  const FloodResult flood = FloodWater(BoardState::Solved(MapOfText({"S7", "LF"})));
  EXPECT_TRUE(flood.AllGoalsWet());
  EXPECT_EQ(flood.rings, 2);
}

TEST(WaterFlow, StartIsTheLastSourceVisited) {
  const FloodResult flood = FloodWater(BoardState::Solved(MapOfText({"S#", "#S"})));
  EXPECT_EQ(flood.sourceCount, 2);
  EXPECT_EQ(flood.start, (CellPos{1, 1}));
}

TEST(WaterFlow, WaterNeverLeavesThePlayArea) {
  // The stored map goes on past the play area with a pipe and a fish; the board stops at
  // the area's edge, so that fish is not on the board and the one inside stays dry.
  StageMap map = MapOfText({"S-F-"}, 1, 1);
  map.areaRight = 2;  // the area ends at the first fish's left neighbour
  map.Cell(3, 1).kind = kFishLook1;
  const BoardState board = BoardState::Solved(map);
  ASSERT_EQ(board.width, 2);
  const FloodResult flood = FloodWater(board);
  EXPECT_TRUE(flood.IsWet(1, 0));
  EXPECT_EQ(flood.goalCount, 0);
}

TEST(WaterFlow, EveryFloodStartsDry) {
  // Turned away from the fish, the pipe leaves it dry; the source is always wet.
  BoardState board = BoardState::Solved(MapOfText({"S-F"}));
  board.mode = kRotationMode;
  ASSERT_TRUE(FloodWater(board).IsWet(2, 0));
  const BoardState turned = Turn(board, {1, 0}).value();
  const FloodResult flood = FloodWater(turned);
  EXPECT_FALSE(flood.IsWet(1, 0));
  EXPECT_FALSE(flood.IsWet(2, 0));
  EXPECT_FALSE(flood.AllGoalsWet());
  EXPECT_TRUE(flood.IsWet(0, 0)) << "the source is never dry";
}

TEST(BoardCheck, OutcomesOfACheck) {
  struct Case {
    const char* name;
    std::vector<std::string> stored;
    std::vector<std::string> placed;  // the player's board, same fixed pieces
    BoardCheckOutcome outcome;
    SolutionCheck solution;
  };
  using enum BoardCheckOutcome;
  const Case cases[] = {
      {"stored solution wins", {"S-7", "##F"}, {"S-7", "##F"}, Won, SolutionCheck::Match},
      {"goal dry", {"S-7", "##F"}, {"S-.", "##F"}, GoalsDry, SolutionCheck::Match},
      {"fish wet but a stored pipe cell empty",
       {"S-7", "#|F", "#L-"},  // two stored ways: the player used only the top one
       {"S-7", "#.F", "#.."},
       UseAllPipes,
       SolutionCheck::MissingPipe},
      {"a tee in another orientation is not accepted",
       {"FTG", "#|#", "#S#"},
       {"F^G", "#|#", "#S#"},
       GoalsDry,
       SolutionCheck::Match},
      {"a turned tee that still wets every fish",
       {"FF#", "F<#", "#S#"},
       {"FF#", "F>#", "#S#"},
       UseAllPipes,
       SolutionCheck::WrongPipe},
      {"a cross where a tee belongs",
       {"FTG", "#|#", "#S#"},
       {"F+G", "#|#", "#S#"},
       UseAllPipes,
       SolutionCheck::WrongPipe},
      {"no source is never won", {"#-#"}, {"#-#"}, NoSource, SolutionCheck::Match},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const StageMap stored = MapOfText(c.stored);
    const BoardState board = BoardState::Solved(MapOfText(c.placed));
    RabbitRoutes routes;
    routes[2].TakeIntoUse(2);  // left over from an earlier check
    const BoardCheckResult result = CheckBoard(board, stored, routes);
    EXPECT_EQ(result.outcome, c.outcome);
    EXPECT_EQ(result.solution, c.solution);
    EXPECT_FALSE(routes[2].inUse) << "routes are reset first";
    EXPECT_EQ(routes[0].inUse, c.outcome == Won);
    EXPECT_TRUE(result.routeWalk.ok());
  }
}

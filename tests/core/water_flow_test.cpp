// Flooding, the goal test and the solution test on boards drawn as text.
#include <gtest/gtest.h>

#include "core/board_check.h"
#include "tests/core/board_text.h"

namespace {

// Water of every cell as text: 'w' wet piece, 'd' dry piece, ' ' no piece.
std::vector<std::string> WaterOf(const BoardState& board) {
  std::vector<std::string> rows(board.Height(), std::string(board.Width(), ' '));
  for (int x = 0; x < board.Width(); ++x) {
    for (int y = 0; y < board.Height(); ++y) {
      if (board.HasPiece(x, y)) rows[y][x] = board.IsWaterOn(x, y) ? 'w' : 'd';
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
    const StageMap map = MapOfText(c.board);
    BoardState board = BoardState::FromMap(map, true);
    const FloodResult flood = FloodWater(board);
    std::vector<std::string> water = WaterOf(board);
    std::vector<std::string> expected = c.water;
    for (auto& row : expected) std::erase(row, ' ');
    for (size_t y = 0; y < water.size(); ++y) {
      std::erase(water[y], ' ');
      if (y < expected.size()) {
        EXPECT_EQ(water[y], expected[y]) << c.name << " row " << y;
      }
    }
    EXPECT_EQ(AllGoalsWet(board, flood), c.goalsWet) << c.name;
  }
}

TEST(WaterFlow, ReachedTwiceInOneRingJoinsOnce) {
  // Both pipes next to the source reach the goal in the same ring.
  const StageMap map = MapOfText({"S7", "LF"});
  BoardState board = BoardState::FromMap(map, true);
  const FloodResult flood = FloodWater(board);
  EXPECT_TRUE(AllGoalsWet(board, flood));
  EXPECT_EQ(flood.rings, 2);
}

TEST(WaterFlow, StartIsTheLastSourceVisited) {
  const StageMap map = MapOfText({"S#", "#S"});
  BoardState board = BoardState::FromMap(map, true);
  const FloodResult flood = FloodWater(board);
  EXPECT_EQ(flood.sourceCount, 2);
  EXPECT_EQ(flood.start, (CellPos{1, 1}));
}

TEST(WaterFlow, WaterNeverLeavesThePlayArea) {
  // The stored map goes on past the play area with a pipe and a fish; the board stops at
  // the area's edge, so that fish is not on the board and the one inside stays dry.
  StageMap map = MapOfText({"S-F-"}, 1, 1);
  map.areaRight = 2;  // the area ends at the first fish's left neighbour
  map.Cell(3, 1).kind = kFishLook1;
  BoardState board = BoardState::FromMap(map, true);
  ASSERT_EQ(board.Width(), 2);
  const FloodResult flood = FloodWater(board);
  EXPECT_TRUE(board.IsWaterOn(1, 0));
  EXPECT_EQ(flood.goalCount, 0);
}

TEST(WaterFlow, DryingStartsOverEveryCheck) {
  const StageMap map = MapOfText({"S-F"});
  BoardState board = BoardState::FromMap(map, true);
  FloodWater(board);
  board.SetPiece(1, 0, kStraightTopBottom);
  board.SetWater(2, 0, true);
  const FloodResult flood = FloodWater(board);
  EXPECT_FALSE(board.IsWaterOn(2, 0));
  EXPECT_FALSE(AllGoalsWet(board, flood));
  EXPECT_TRUE(board.IsWaterOn(0, 0)) << "the source is never dried";
}

TEST(BoardCheck, OutcomesOfACheck) {
  struct Case {
    const char* name;
    std::vector<std::string> stored;
    std::vector<std::string> placed;  // the player's board, same fixed pieces
    BoardCheckOutcome outcome;
    const char* logLine;
  };
  const Case cases[] = {
      {"stored solution wins", {"S-7", "##F"}, {"S-7", "##F"}, BoardCheckOutcome::Won, nullptr},
      {"goal dry", {"S-7", "##F"}, {"S-.", "##F"}, BoardCheckOutcome::GoalsDry, nullptr},
      {"fish wet but a stored pipe cell empty",
       {"S-7", "#|F", "#L-"},  // two stored ways: the player used only the top one
       {"S-7", "#.F", "#.."},
       BoardCheckOutcome::UseAllPipes,
       "파이프가 들어가야할 자리에 파이프가 없다."},
      {"a tee in another orientation is not accepted",
       {"FTG", "#|#", "#S#"},
       {"F^G", "#|#", "#S#"},
       BoardCheckOutcome::GoalsDry,
       nullptr},
      {"a turned tee that still wets every fish",
       {"FF#", "F<#", "#S#"},
       {"FF#", "F>#", "#S#"},
       BoardCheckOutcome::UseAllPipes,
       "파이프 종류가 다르다."},
      {"a cross where a tee belongs",
       {"FTG", "#|#", "#S#"},
       {"F+G", "#|#", "#S#"},
       BoardCheckOutcome::UseAllPipes,
       "파이프 종류가 다르다."},
      {"no source is never won",
       {"#-#"},
       {"#-#"},
       BoardCheckOutcome::GoalsDry,
       "Check_Pipe: the board has no water source"},
  };
  for (const Case& c : cases) {
    const StageMap stored = MapOfText(c.stored);
    BoardState board = BoardState::FromMap(MapOfText(c.placed), true);
    RabbitRoutes routes;
    routes[2].TakeIntoUse(2);  // left over from an earlier check
    CoreLogCapture log;
    int redraws = 0;
    const BoardCheckResult result = CheckBoard(board, stored, routes, [&] { ++redraws; });
    EXPECT_EQ(result.outcome, c.outcome) << c.name;
    EXPECT_EQ(redraws, 1) << c.name;
    EXPECT_FALSE(routes[2].inUse) << c.name << ": routes are reset first";
    EXPECT_EQ(routes[0].inUse, c.outcome == BoardCheckOutcome::Won) << c.name;
    if (c.logLine) {
      EXPECT_EQ(log.Count(c.logLine), 1u) << c.name;
    }
  }
}

namespace {

// A board that records every water call, standing in for the scene's cells.
class RecordingBoard {
 public:
  explicit RecordingBoard(const BoardState& board) : board_(board) {}
  int Width() const { return board_.Width(); }
  int Height() const { return board_.Height(); }
  bool HasPiece(int x, int y) const { return board_.HasPiece(x, y); }
  PieceKind PieceAt(int x, int y) const { return board_.PieceAt(x, y); }
  bool IsWaterOn(int x, int y) const { return board_.IsWaterOn(x, y); }
  void SetWater(int x, int y, bool on) {
    calls.push_back(std::to_string(x) + "," + std::to_string(y) + (on ? "+" : "-"));
    board_.SetWater(x, y, on);
  }
  std::vector<std::string> calls;

 private:
  BoardState board_;
};
static_assert(PipeBoard<RecordingBoard>);

}  // namespace

TEST(WaterFlow, WaterCallsComeInTheOrderTheSceneRelies) {
  // Dry every piece but the source, x outer and y inner, then wet ring by ring; the corner
  // under the pipe gets its water back through the fish.
  RecordingBoard board(BoardState::FromMap(MapOfText({"S-7", "#rF"}), true));
  FloodWater(board);
  const std::vector<std::string> expected = {"0,1-", "1,0-", "1,1-", "2,0-", "2,1-",
                                             "1,0+", "2,0+", "2,1+", "1,1+"};
  EXPECT_EQ(board.calls, expected);
}

// The rabbit routes of won boards: single routes, forks at tees, crosses and the source,
// and what happens beyond three branches, at dead ends and in loops.
#include <gtest/gtest.h>

#include "core/board_check.h"
#include "tests/core/board_text.h"

namespace {

using Path = std::vector<CellPos>;

struct Walked {
  RabbitRoutes routes;
  std::vector<std::string> log;
};

Walked Walk(const std::vector<std::string>& rows) {
  BoardState board = BoardState::FromMap(MapOfText(rows), true);
  const FloodResult flood = FloodWater(board);
  Walked walked;
  CoreLogCapture log;
  MakeRoutes(board, flood.start, walked.routes);
  for (const auto& line : log.Lines()) walked.log.push_back(line.text);
  return walked;
}

}  // namespace

TEST(RabbitRoute, RecordOperations) {
  RabbitRoute route;
  EXPECT_EQ(route.previousPos, (CellPos{100, 100}));
  EXPECT_EQ(route.AddStep({1, 2}), 1);
  EXPECT_EQ(route.previousPos, (CellPos{100, 100}));
  EXPECT_EQ(route.AddStep({1, 3}), 2);
  EXPECT_EQ(route.previousPos, (CellPos{1, 2}));
  EXPECT_EQ(route.LastPos(), (CellPos{1, 3}));
  route.TakeIntoUse(2);
  EXPECT_TRUE(route.inUse);
  EXPECT_EQ(route.number, 2);
  route.Init();
  EXPECT_FALSE(route.inUse);
  EXPECT_TRUE(route.List_Path_.empty());
  EXPECT_EQ(route.previousPos, (CellPos{100, 100}));
}

TEST(RabbitRoute, RoutesOfWonBoards) {
  struct Case {
    const char* name;
    std::vector<std::string> board;
    std::vector<Path> routes;  // in index order; absent routes are not in use
  };
  const Case cases[] = {
      {"one route", {"S--F"}, {{{0, 0}, {1, 0}, {2, 0}, {3, 0}}}},
      {"through a fish to the end", {"S-F-G"}, {{{0, 0}, {1, 0}, {2, 0}}}},
      {"fork at the source: up first, then right",
       {"F##", "|##", "S-F"},
       {{{0, 2}, {0, 1}, {0, 0}}, {{0, 2}, {1, 2}, {2, 2}}}},
      {"tee: right before left",
       {"FTG", "#|#", "#S#"},
       {{{1, 2}, {1, 1}, {1, 0}, {2, 0}}, {{1, 2}, {1, 1}, {1, 0}, {0, 0}}}},
      {"cross: three routes in top, right, left order",
       {"#F#", "H+G", "#|#", "#S#"},
       {{{1, 3}, {1, 2}, {1, 1}, {1, 0}},
        {{1, 3}, {1, 2}, {1, 1}, {2, 1}},
        {{1, 3}, {1, 2}, {1, 1}, {0, 1}}}},
      {"a second tee on the first route",
       {"####", "FTTF", "#|F#", "#S##"},
       {{{1, 3}, {1, 2}, {1, 1}, {2, 1}, {3, 1}},
        {{1, 3}, {1, 2}, {1, 1}, {0, 1}},
        {{1, 3}, {1, 2}, {1, 1}, {2, 1}, {2, 2}}}},
  };
  for (const Case& c : cases) {
    const Walked walked = Walk(c.board);
    for (int i = 0; i < 3; ++i) {
      const bool used = i < static_cast<int>(c.routes.size());
      EXPECT_EQ(walked.routes[i].inUse, used) << c.name << " route " << i;
      if (!used) continue;
      EXPECT_EQ(walked.routes[i].number, i) << c.name;
      EXPECT_EQ(walked.routes[i].List_Path_, c.routes[i]) << c.name << " route " << i;
    }
    for (const auto& line : walked.log) {
      EXPECT_EQ(line.rfind("현재 찾고 있던 길을 찾았어요 ", 0), 0u) << c.name << ": " << line;
    }
  }
}

TEST(RabbitRoute, ForksBeyondThreeRoutesOnlyLog) {
  struct Case {
    const char* name;
    std::vector<std::string> board;
    const char* logLine;
  };
  const Case cases[] = {
      {"third fork on route 0", {"###F#", "FTT^F", "#|F##", "#S###"}, "Wrong!!!!!"},
      {"a cross after a fork", {"#F##", "F+F#", "#|##", "#S-F"}, "Wrong!!!!!!!!!!!"},
      {"a fork on the third route",
       {"##F##", "FT^TF", "#|#F#", "#S###"},
       "3번째 인데 어떻게 갈림길을 찾지? 이건 에러다 에러"},
  };
  for (const Case& c : cases) {
    const Walked walked = Walk(c.board);
    int logged = 0;
    for (const auto& line : walked.log) logged += line == c.logLine;
    EXPECT_EQ(logged, 1) << c.name;
  }
}

TEST(RabbitRoute, DeadEndIsLeftAsItIsAndLogsTheLimitOnce) {
  // The wet pipe ends against a rock: the route stops there unchanged.
  const Walked walked = Walk({"S-7", "##|", "###"});
  EXPECT_EQ(walked.routes[0].List_Path_, (Path{{0, 0}, {1, 0}, {2, 0}, {2, 1}}));
  int limits = 0;
  for (const auto& line : walked.log) limits += line == "if (forcount > 1000)";
  EXPECT_EQ(limits, 1);
}

TEST(RabbitRoute, ALoopIsWalkedUntilTheStepLimit) {
  // The source sits in a ring of three pipes: the routes go round it both ways.
  const Walked walked = Walk({"S7", "LJ"});
  EXPECT_EQ(walked.routes[0].List_Path_.size(), 1u + kMaxRouteSteps);
  EXPECT_EQ(walked.routes[1].List_Path_.size(), 2u + kMaxRouteSteps);
  int limits = 0;
  for (const auto& line : walked.log) limits += line == "if (forcount > 1000)";
  EXPECT_EQ(limits, 2);
}

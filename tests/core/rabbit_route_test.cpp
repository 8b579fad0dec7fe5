// The rabbit routes of won boards: single routes, forks at tees, crosses and the source,
// and what happens beyond three branches, at dead ends and in loops.
#include <gtest/gtest.h>

#include "core/board_check.h"
#include "tests/core/board_text.h"

namespace {

using Path = std::vector<CellPos>;

// Keeps the route records next to the report of the same walk, so a test can compare the paths
// with the troubles flagged for them.
struct Walked {
  RabbitRoutes routes;
  RouteWalkReport report;
};

// Builds the board already solved from the text rows and floods it first, because MakeRoutes takes
// the flood result as input. MakeRoutes fills walked.routes through its last argument and returns
// only the report.
Walked Walk(const std::vector<std::string>& rows) {
  const BoardState board = BoardState::Solved(MapOfText(rows));
  Walked walked;
  walked.report = MakeRoutes(board, FloodWater(board), walked.routes);
  return walked;
}

}  // namespace

TEST(RabbitRoute, RecordOperations) {
  RabbitRoute route;
  // {100, 100} means there is no previous cell yet. It outlasts the first AddStep, since a path of
  // one cell has nothing before its end.
  EXPECT_EQ(route.previousPos, (CellPos{100, 100}));
  EXPECT_EQ(route.AddStep({1, 2}), 1);
  EXPECT_EQ(route.previousPos, (CellPos{100, 100}));
  EXPECT_EQ(route.AddStep({1, 3}), 2);
  EXPECT_EQ(route.previousPos, (CellPos{1, 2}));
  EXPECT_EQ(route.LastPos(), (CellPos{1, 3}));
  route.TakeIntoUse(2);
  EXPECT_TRUE(route.inUse);
  EXPECT_EQ(route.number, 2);
  route.Reset();
  EXPECT_FALSE(route.inUse);
  EXPECT_TRUE(route.path.empty());
  EXPECT_EQ(route.previousPos, (CellPos{100, 100}));
}

// Positions are {x, y} with y growing downwards. A branch route repeats the whole path from the
// source to its fork, and a later fork takes the next free index: in the last case the first tee
// uses route 1, so the second tee's lower exit at {2, 2} becomes route 2.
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
      EXPECT_EQ(walked.routes[i].path, c.routes[i]) << c.name << " route " << i;
    }
    EXPECT_TRUE(walked.report.ok()) << c.name;
  }
}

TEST(RabbitRoute, WhatStopsARouteIsReported) {
  struct Case {
    const char* name;
    std::vector<std::string> board;
    std::array<RouteTrouble, kMaxRoutes> troubles;  // tooManyForks, stepLimit
  };
  // Trouble is charged to the route that meets it. In the third case route 2 leaves the second tee
  // to the right and finds another tee when all three routes are taken, so only its entry is
  // forks.
  const RouteTrouble fine, forks{true, false}, limit{false, true};
  const Case cases[] = {
      {"third fork on route 0", {"###F#", "FTT^F", "#|F##", "#S###"}, {forks, fine, fine}},
      {"a cross after a fork", {"#F##", "F+F#", "#|##", "#S-F"}, {forks, fine, fine}},
      {"a fork on the third route", {"##F##", "FT^TF", "#|#F#", "#S###"}, {fine, fine, forks}},
      // The wet pipe ends against a rock: the route stops there unchanged.
      {"a dead end", {"S-7", "##|", "###"}, {limit, fine, fine}},
      // The source sits in a ring of three pipes: the routes go round it both ways.
      {"a loop", {"S7", "LJ"}, {limit, limit, fine}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Walked walked = Walk(c.board);
    EXPECT_FALSE(walked.report.ok());
    for (int i = 0; i < kMaxRoutes; ++i) EXPECT_EQ(walked.report.routes[i], c.troubles[i]) << i;
  }
}

// Both boards raise stepLimit, but the paths differ: the dead end keeps just its four cells and
// leaves out the rock, while a loop goes on adding cells it has already visited.
TEST(RabbitRoute, ADeadEndStopsAtOnceAndALoopAtTheStepLimit) {
  EXPECT_EQ(Walk({"S-7", "##|", "###"}).routes[0].path,
            (Path{{0, 0}, {1, 0}, {2, 0}, {2, 1}}));
  const Walked loop = Walk({"S7", "LJ"});
  EXPECT_EQ(loop.routes[0].path.size(), 1u + kMaxRouteSteps);
  // Route 1, the branch made at the source, ends one cell longer than route 0.
  EXPECT_EQ(loop.routes[1].path.size(), 2u + kMaxRouteSteps);
}

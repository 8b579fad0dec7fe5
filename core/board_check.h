// The whole check after a board change: flood, test the goals and the stored solution, and
// on a win walk the rabbit routes. The caller draws the water the result names.
#pragma once

#include "core/rabbit_route.h"
#include "core/water_flow.h"

enum class BoardCheckOutcome {
  GoalsDry,     // some goal has no water: play goes on
  UseAllPipes,  // every goal wet but the stored solution is not on the board
  NoSource,     // every goal wet (there are none) but no source: never won, play goes on
  Won,          // the routes are walked
};

struct BoardCheckResult {
  BoardCheckOutcome outcome = BoardCheckOutcome::GoalsDry;
  SolutionCheck solution = SolutionCheck::Match;  // when the goals are wet
  FloodResult flood;
  RouteWalkReport routeWalk;  // of a win
};

// The routes are cleared first and walked only on a win.
BoardCheckResult CheckBoard(const BoardState& board, const StageMap& map, RabbitRoutes& routes);

// The whole check after a board change: flood, let the caller redraw the water, test the
// goals and the stored solution, and on a win walk the rabbit routes.
#pragma once

#include "core/rabbit_route.h"
#include "core/water_flow.h"

enum class BoardCheckOutcome {
  GoalsDry,     // some goal has no water: play goes on
  UseAllPipes,  // every goal wet but the stored solution is not on the board
  Won,          // the routes are walked
};

struct BoardCheckResult {
  BoardCheckOutcome outcome = BoardCheckOutcome::GoalsDry;
  FloodResult flood;
};

// `redraw` runs right after the flood, before anything is decided.
template <PipeBoard B, class Redraw>
BoardCheckResult CheckBoard(B& board, const StageMap& map, RabbitRoutes& routes, Redraw&& redraw) {
  BoardCheckResult result;
  for (auto& route : routes) route.Init();
  result.flood = FloodWater(board);
  redraw();
  if (!AllGoalsWet(board, result.flood)) return result;
  // Without a source there is no route to walk, so such a board is never won.
  if (!result.flood.hasStart) {
    CoreLogError("Check_Pipe: the board has no water source");
    return result;
  }
  if (CheckSolution(board, map) != SolutionCheck::Match) {
    result.outcome = BoardCheckOutcome::UseAllPipes;
    return result;
  }
  result.outcome = BoardCheckOutcome::Won;
  MakeRoutes(board, result.flood.start, routes);
  return result;
}

template <PipeBoard B>
BoardCheckResult CheckBoard(B& board, const StageMap& map, RabbitRoutes& routes) {
  return CheckBoard(board, map, routes, [] {});
}

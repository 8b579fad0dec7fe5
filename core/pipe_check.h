// The whole check after a board change: flood, let the caller redraw the water, test the
// goals and the stored solution, and on a win walk the rabbit routes.
#pragma once

#include "core/rabbit_path.h"
#include "core/water_flow.h"

enum class PipeCheckOutcome {
  GoalsDry,     // some goal has no water: play goes on
  UseAllPipes,  // every goal wet but the stored solution is not on the board
  Won,          // the routes are walked
};

struct PipeCheckResult {
  PipeCheckOutcome outcome = PipeCheckOutcome::GoalsDry;
  FloodResult flood;
};

// `redraw` runs right after the flood, before anything is decided.
template <PipeBoard B, class Redraw>
PipeCheckResult Check_Pipe_Rules(B& board, const JSON_MapData_Root& map, RabbitRoutes& routes,
                                 Redraw&& redraw) {
  PipeCheckResult result;
  for (auto& route : routes) route.Init();
  result.flood = Flood_Water(board);
  redraw();
  if (!All_Goals_Wet(board, result.flood)) return result;
  // Without a source there is no route to walk, so such a board is never won.
  if (!result.flood.hasStart) {
    Core_Log_Error("Check_Pipe: the board has no water source");
    return result;
  }
  if (Check_Solution(board, map) != SolutionCheck::Match) {
    result.outcome = PipeCheckOutcome::UseAllPipes;
    return result;
  }
  result.outcome = PipeCheckOutcome::Won;
  Make_Routes(board, result.flood.start, routes);
  return result;
}

template <PipeBoard B>
PipeCheckResult Check_Pipe_Rules(B& board, const JSON_MapData_Root& map, RabbitRoutes& routes) {
  return Check_Pipe_Rules(board, map, routes, [] {});
}

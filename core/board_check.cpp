// The check of a board.
#include "core/board_check.h"

BoardCheckResult CheckBoard(const BoardState& board, const StageMap& map, RabbitRoutes& routes) {
  BoardCheckResult result;
  for (auto& route : routes) route.Reset();
  result.flood = FloodWater(board);
  if (!result.flood.AllGoalsWet()) return result;
  // Without a source there is no route to walk, so such a board is never won.
  if (!result.flood.hasStart) {
    result.outcome = BoardCheckOutcome::NoSource;
    return result;
  }
  result.solution = CheckSolution(board, map);
  if (result.solution != SolutionCheck::Match) {
    result.outcome = BoardCheckOutcome::UseAllPipes;
    return result;
  }
  result.outcome = BoardCheckOutcome::Won;
  result.routeWalk = MakeRoutes(board, result.flood, routes);
  return result;
}

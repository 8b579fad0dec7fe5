// The route walk.
#include "core/rabbit_route.h"

RouteWalkReport WalkRoutes(const BoardState& board, const FloodResult& flood,
                           RabbitRoutes& routes) {
  RouteWalkReport report;
  int last = 0;  // index of the last route taken into use
  // A route that a fork hands straight onto a fish has arrived: walking it on from the fish
  // would send its rabbit past the fish, so it is finished at once.
  std::array<bool, kMaxRoutes> arrived{};
  for (int i = 0; i < kMaxRoutes; ++i) {
    RabbitRoute& route = routes[i];
    if (!route.inUse || route.path.empty() || arrived[i]) continue;
    for (int step = 0;;) {
      const CellPos at = route.LastPos();
      std::array<CellPos, 4> candidates{};
      int count = 0;
      const PieceKind here = board.PieceAt(at.x, at.y);
      for (int d = kSideTop; d < kSideCount; ++d) {
        const auto side = static_cast<Side>(d);
        if (!OpensTowards(here, side)) continue;
        const CellPos to = PieceRules::Neighbour(at, side);
        if (to == route.previousPos) continue;
        if (!AcceptsWaterFrom(board, to, PieceRules::OppositeSide(side))) continue;
        if (!flood.IsWet(to.x, to.y)) continue;
        candidates[count++] = to;
      }
      bool moved = false;
      const auto fork = [&](int newRoute, CellPos towards) {
        routes[newRoute].Reset();
        routes[newRoute].TakeIntoUse(newRoute);
        for (const CellPos& p : route.path) routes[newRoute].AddStep(p);
        routes[newRoute].AddStep(towards);
        arrived[newRoute] = IsFish(board.PieceAt(towards.x, towards.y));
      };
      if (count == 1) {
        route.AddStep(candidates[0]);
        moved = true;
      } else if (count == 2 && i < 2 && last < 2) {
        ++last;
        fork(last, candidates[1]);
        route.AddStep(candidates[0]);
        moved = true;
      } else if (count == 3 && i == 0 && last < 1) {
        fork(last + 1, candidates[1]);
        fork(last + 2, candidates[2]);
        last += 2;
        route.AddStep(candidates[0]);
        moved = true;
      } else if (count >= 2) {
        report.routes[i].tooManyForks = true;
      }
      if (count > 0 && IsFish(board.PieceAt(candidates[0].x, candidates[0].y))) break;
      // A step that added nothing leaves the route as it was, so every later step would
      // repeat it exactly: go straight to the step limit.
      ++step;
      if (!moved) step = kMaxRouteSteps;
      if (step >= kMaxRouteSteps) {
        report.routes[i].stepLimit = true;
        break;
      }
    }
  }
  return report;
}

RouteWalkReport MakeRoutes(const BoardState& board, const FloodResult& flood,
                           RabbitRoutes& routes) {
  for (auto& route : routes) route.Reset();
  routes[0].TakeIntoUse(0);
  routes[0].AddStep(flood.start);
  return WalkRoutes(board, flood, routes);
}

// The rabbit routes of a won board: route records, and the walk from the source along wet
// pipes that forks at branches into at most three routes (ties by top, right, bottom, left).
// The walk says what kept it from finishing a route instead of logging it.
#pragma once

#include <array>
#include <vector>

#include "core/water_flow.h"

// One rabbit per route; a stage has at most this many fish.
inline constexpr int kMaxRoutes = 3;

class RabbitRoute {
 public:
  bool inUse = false;
  int number = 0;
  std::vector<CellPos> path;
  CellPos previousPos{100, 100};  // a position on no board until two positions are known

  void Reset() {
    inUse = false;
    path.clear();
    previousPos = {100, 100};
  }
  void TakeIntoUse(int index) {
    inUse = true;
    number = index;
  }
  int AddStep(CellPos pos) {
    if (!path.empty()) previousPos = path.back();
    path.push_back(pos);
    return static_cast<int>(path.size());
  }
  CellPos LastPos() const { return path.back(); }
};

using RabbitRoutes = std::array<RabbitRoute, kMaxRoutes>;

// Steps a route may take before the walk gives it up.
inline constexpr int kMaxRouteSteps = 1001;

// What went wrong on one route of the walk.
struct RouteTrouble {
  bool tooManyForks = false;  // a fork needed a route beyond the third, or came on a route
                              // that may not fork again, so the route stopped there
  bool stepLimit = false;     // the route walked kMaxRouteSteps without reaching a fish
                              // (a dead end, a loop, or a fork it could not follow)
  friend bool operator==(const RouteTrouble&, const RouteTrouble&) = default;
};

struct RouteWalkReport {
  std::array<RouteTrouble, kMaxRoutes> routes{};
  bool ok() const {
    for (const RouteTrouble& trouble : routes) {
      if (trouble.tooManyForks || trouble.stepLimit) return false;
    }
    return true;
  }
};

// Walks every route in use, starting with route 0, which must already hold the start.
RouteWalkReport WalkRoutes(const BoardState& board, const FloodResult& flood,
                           RabbitRoutes& routes);
// Clears the routes, takes route 0 into use at the flood's start and walks them all.
RouteWalkReport MakeRoutes(const BoardState& board, const FloodResult& flood,
                           RabbitRoutes& routes);

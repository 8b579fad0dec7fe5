// The rabbit routes of a won board: route records, and the walk from the source along wet
// pipes that forks at branches into at most three routes (ties by top, right, bottom, left).
#pragma once

#include <array>
#include <vector>

#include "core/board_state.h"
#include "core/core_log.h"

class RabbitRoute {
 public:
  bool inUse = false;
  int number = 0;
  std::vector<CellPos> List_Path_;
  CellPos previousPos{100, 100};  // a position on no board until two positions are known

  void Init() {
    inUse = false;
    List_Path_.clear();
    previousPos = {100, 100};
  }
  void TakeIntoUse(int index) {
    inUse = true;
    number = index;
  }
  int AddStep(CellPos pos) {
    if (!List_Path_.empty()) previousPos = List_Path_.back();
    List_Path_.push_back(pos);
    return static_cast<int>(List_Path_.size());
  }
  CellPos LastPos() const { return List_Path_.back(); }
};

using RabbitRoutes = std::array<RabbitRoute, PieceRules::kMaxRabbits>;

// Steps a route may take before the walk gives it up.
inline constexpr int kMaxRouteSteps = 1001;

// Walks every route in use, starting with route 0, which must already hold the start.
template <PipeBoard B>
void WalkRoutes(const B& board, RabbitRoutes& routes) {
  int last = 0;  // index of the last route taken into use
  // A route that a fork hands straight onto a fish has arrived: walking it on from the fish
  // would send its rabbit past the fish (or log a dead end), so it is finished at once.
  std::array<bool, PieceRules::kMaxRabbits> arrived{};
  for (int i = 0; i < PieceRules::kMaxRabbits; ++i) {
    RabbitRoute& route = routes[i];
    if (!route.inUse || route.List_Path_.empty() || arrived[i]) continue;
    for (int step = 0;;) {
      const CellPos at = route.LastPos();
      std::array<CellPos, 4> candidates{};
      int count = 0;
      const PieceKind here = board.HasPiece(at.x, at.y) ? board.PieceAt(at.x, at.y) : kNoPiece;
      for (int d = kSideTop; d < kSideCount; ++d) {
        const auto way = static_cast<Side>(d);
        if (!PieceRules::IsOpen(here, way)) continue;
        const CellPos to = PieceRules::Neighbour(at, way);
        if (to == route.previousPos) continue;
        if (!AcceptsWaterFrom(board, to, PieceRules::OppositeSide(way))) continue;
        if (!board.IsWaterOn(to.x, to.y)) continue;
        candidates[count++] = to;
      }
      bool moved = false;
      const auto fork = [&](int newRoute, CellPos towards) {
        routes[newRoute].Init();
        routes[newRoute].TakeIntoUse(newRoute);
        for (const CellPos& p : route.List_Path_) routes[newRoute].AddStep(p);
        routes[newRoute].AddStep(towards);
        arrived[newRoute] = board.HasPiece(towards.x, towards.y) &&
                            PieceRules::IsFish(board.PieceAt(towards.x, towards.y));
      };
      if (count == 1) {
        route.AddStep(candidates[0]);
        moved = true;
      } else if (count == 2) {
        if (i < 2 && last < 2) {
          ++last;
          fork(last, candidates[1]);
          route.AddStep(candidates[0]);
          moved = true;
        } else if (i == 0) {
          CoreLogError("Wrong!!!!!");
        } else if (i == 1) {
          CoreLogError("Wrong!!!!!-----------");
        } else {
          CoreLogError("3번째 인데 어떻게 갈림길을 찾지? 이건 에러다 에러");
        }
      } else if (count == 3) {
        if (i == 0 && last < 1) {
          fork(last + 1, candidates[1]);
          fork(last + 2, candidates[2]);
          last += 2;
          route.AddStep(candidates[0]);
          moved = true;
        } else if (i == 0) {
          CoreLogError("Wrong!!!!!!!!!!!");
        } else if (i == 2) {
          CoreLogError("3번째 인데 어떻게 갈림길을 찾지? 이건 에러다 에러");
        }
      }
      if (count > 0) {
        const CellPos first = candidates[0];
        if (board.HasPiece(first.x, first.y) &&
            PieceRules::IsFish(board.PieceAt(first.x, first.y))) {
          CoreLogError("현재 찾고 있던 길을 찾았어요 " + std::to_string(i));
          break;
        }
      }
      // A step that added nothing leaves the route as it was, so every later step would
      // repeat it exactly: go straight to the step limit instead of logging it a thousand times.
      ++step;
      if (!moved) step = kMaxRouteSteps;
      if (step >= kMaxRouteSteps) {
        CoreLogError("if (forcount > 1000)");
        break;
      }
    }
  }
}

// Clears the routes, takes route 0 into use at the start and walks them all.
template <PipeBoard B>
void MakeRoutes(const B& board, CellPos start, RabbitRoutes& routes) {
  for (auto& route : routes) route.Init();
  routes[0].TakeIntoUse(0);
  routes[0].AddStep(start);
  WalkRoutes(board, routes);
}

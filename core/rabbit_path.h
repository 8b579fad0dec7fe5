// The rabbit routes of a won board: route records, and the walk from the source along wet
// pipes that forks at branches into at most three routes (ties by top, right, bottom, left).
#pragma once

#include <array>
#include <vector>

#include "core/core_log.h"
#include "core/pipe_board.h"

class RABBIT_PATH_DATA {
 public:
  bool IsUse_ = false;
  int Index_ = 0;
  std::vector<PipePos> List_Path_;
  PipePos BeforePos_{100, 100};  // a position on no board until two positions are known

  void Init() {
    IsUse_ = false;
    List_Path_.clear();
    BeforePos_ = {100, 100};
  }
  void Make_Use(int index) {
    IsUse_ = true;
    Index_ = index;
  }
  int Add_Path(PipePos pos) {
    if (!List_Path_.empty()) BeforePos_ = List_Path_.back();
    List_Path_.push_back(pos);
    return static_cast<int>(List_Path_.size());
  }
  PipePos Get_LastPos() const { return List_Path_.back(); }
};

using RabbitRoutes = std::array<RABBIT_PATH_DATA, PIPECONST::MAX_RABBIT_>;

// Steps a route may take before the walk gives it up.
inline constexpr int kMaxRouteSteps = 1001;

// Walks every route in use, starting with route 0, which must already hold the start.
template <PipeBoard B>
void Walk_Routes(const B& board, RabbitRoutes& routes) {
  int last = 0;  // index of the last route taken into use
  // A route that a fork hands straight onto a fish has arrived: walking it on from the fish
  // would send its rabbit past the fish (or log a dead end), so it is finished at once.
  std::array<bool, PIPECONST::MAX_RABBIT_> arrived{};
  for (int i = 0; i < PIPECONST::MAX_RABBIT_; ++i) {
    RABBIT_PATH_DATA& route = routes[i];
    if (!route.IsUse_ || route.List_Path_.empty() || arrived[i]) continue;
    for (int step = 0;;) {
      const PipePos at = route.Get_LastPos();
      std::array<PipePos, 4> candidates{};
      int count = 0;
      const PIPE_TYPE here = board.HasPiece(at.x, at.y) ? board.PieceAt(at.x, at.y) : PT_NONE;
      for (int d = PWT_T; d < PWT_COUNT; ++d) {
        const auto way = static_cast<PIPE_WAY_TYPE>(d);
        if (!PIPECONST::IsOpen(here, way)) continue;
        const PipePos to = PIPECONST::Get_Next_Pos(at, way);
        if (to == route.BeforePos_) continue;
        if (!IsCanWaterIn(board, to, PIPECONST::Get_Opposite_Way(way))) continue;
        if (!board.IsWaterOn(to.x, to.y)) continue;
        candidates[count++] = to;
      }
      bool moved = false;
      const auto fork = [&](int newRoute, PipePos towards) {
        routes[newRoute].Init();
        routes[newRoute].Make_Use(newRoute);
        for (const PipePos& p : route.List_Path_) routes[newRoute].Add_Path(p);
        routes[newRoute].Add_Path(towards);
        arrived[newRoute] = board.HasPiece(towards.x, towards.y) &&
                            PIPECONST::IsFinish_Fish(board.PieceAt(towards.x, towards.y));
      };
      if (count == 1) {
        route.Add_Path(candidates[0]);
        moved = true;
      } else if (count == 2) {
        if (i < 2 && last < 2) {
          ++last;
          fork(last, candidates[1]);
          route.Add_Path(candidates[0]);
          moved = true;
        } else if (i == 0) {
          Core_Log_Error("Wrong!!!!!");
        } else if (i == 1) {
          Core_Log_Error("Wrong!!!!!-----------");
        } else {
          Core_Log_Error("3번째 인데 어떻게 갈림길을 찾지? 이건 에러다 에러");
        }
      } else if (count == 3) {
        if (i == 0 && last < 1) {
          fork(last + 1, candidates[1]);
          fork(last + 2, candidates[2]);
          last += 2;
          route.Add_Path(candidates[0]);
          moved = true;
        } else if (i == 0) {
          Core_Log_Error("Wrong!!!!!!!!!!!");
        } else if (i == 2) {
          Core_Log_Error("3번째 인데 어떻게 갈림길을 찾지? 이건 에러다 에러");
        }
      }
      if (count > 0) {
        const PipePos first = candidates[0];
        if (board.HasPiece(first.x, first.y) &&
            PIPECONST::IsFinish_Fish(board.PieceAt(first.x, first.y))) {
          Core_Log_Error("현재 찾고 있던 길을 찾았어요 " + std::to_string(i));
          break;
        }
      }
      // A step that added nothing leaves the route as it was, so every later step would
      // repeat it exactly: go straight to the step limit instead of logging it a thousand times.
      ++step;
      if (!moved) step = kMaxRouteSteps;
      if (step >= kMaxRouteSteps) {
        Core_Log_Error("if (forcount > 1000)");
        break;
      }
    }
  }
}

// Clears the routes, takes route 0 into use at the start and walks them all.
template <PipeBoard B>
void Make_Routes(const B& board, PipePos start, RabbitRoutes& routes) {
  for (auto& route : routes) route.Init();
  routes[0].Make_Use(0);
  routes[0].Add_Path(start);
  Walk_Routes(board, routes);
}

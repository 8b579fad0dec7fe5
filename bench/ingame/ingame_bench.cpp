// The game scene's per-change and per-stage work on the headless backend: the water check
// (flood, redraw, solution test and, once won, the routes) on the live cells of a 7 x 7
// stage with its whole solution placed, and building a stage's board and tray.
#include <benchmark/benchmark.h>

#include "core/pipe_check.h"
#include "data/sound_manager.h"
#include "data/string_manager.h"
#include "data/user_data_manager.h"
#include "ingame/in_game_board.h"
#include "ingame/in_game_scene.h"
#include "ingame/pipe_data_manager.h"
#include "ingame/pipe_in_game_manager.h"
#include "platform/engine.h"
#include "platform/headless/headless_services.h"
#include "platform/headless/test_engine.h"
#include "platform/log.h"

namespace {

constexpr int kBigStage = 995;  // 7 x 7 with two fish and 20 pipes

struct Scene {
  eng::headless::TestEngine test;
  eng::HeadlessServices& services =
      test.Attach<eng::HeadlessServices>(test.engine(), TOVELIN_ASSET_DIR);
  eng::ScopedLogCapture quiet{false};

  explicit Scene(int stage) {
    eng::GetService<UserData_Manager>().LoadFile(false);
    eng::GetService<PipeDataManager>().Cur_Stage_ = stage;
    ingame::RegisterInGameScene(test.world());
    test.world().LoadScene(PipeInGameManager::kSceneName);
    test.Step(2);
  }
  ~Scene() { test.engine().Shutdown(); }
  PipeInGameManager& manager() { return *PipeInGameManager::Instance(); }

  // Puts every stored pipe on its cell, as a solved board stands.
  void Place_Solution() {
    const JSON_MapData_Root& map = eng::GetService<PipeDataManager>().Get_MapData();
    for (auto& column : manager().GridData_) {
      for (auto& ref : column) {
        GridData_InMap* cell = ref.get();
        const PIPE_TYPE t = map.Board_Type(cell->X_, cell->Y_);
        if (!PIPECONST::IsPIPE(t)) continue;
        PipeData_InMap* piece = manager().Make_Piece(*cell);
        piece->Set_Data_PIPE(t);
        cell->Make_Set_Pipe(piece);
      }
    }
  }
};

// One whole check of a solved board (it reaches the route walk every time).
void BM_CheckSolvedBoard(benchmark::State& state) {
  Scene scene(kBigStage);
  scene.Place_Solution();
  const JSON_MapData_Root& map = eng::GetService<PipeDataManager>().Get_MapData();
  InGameBoard board(scene.manager().GridData_);
  for (auto _ : state) {
    PipeCheckResult result = Check_Pipe_Rules(board, map, scene.manager().List_Path_, [&] {
      for (auto& column : scene.manager().GridData_) {
        for (auto& ref : column) {
          if (PipeData_InMap* piece = ref->Piece()) piece->DrawWater();
        }
      }
    });
    benchmark::DoNotOptimize(result);
  }
}
BENCHMARK(BM_CheckSolvedBoard)->Unit(benchmark::kMicrosecond);

// Clearing the last stage and building the next one (load, cells, pieces, tray, camera).
void BM_BuildStage(benchmark::State& state) {
  Scene scene(kBigStage);
  for (auto _ : state) {
    scene.manager().Set_First();
    scene.test.Step(1);  // the old stage's objects are freed at the end of the frame
  }
  state.counters["objects"] = static_cast<double>(scene.test.world().objectCount());
}
BENCHMARK(BM_BuildStage)->Unit(benchmark::kMicrosecond);

}  // namespace

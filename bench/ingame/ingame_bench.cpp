// The game scene's per-change and per-stage work on the headless backend: the water check
// (flood, redraw, solution test and, once won, the routes) on the live cells of a 7 x 7
// stage with its whole solution placed, and building a stage's board and tray.
#include <benchmark/benchmark.h>

#include "core/board_check.h"
#include "data/player_data.h"
#include "data/sounds.h"
#include "data/stage_library.h"
#include "data/strings.h"
#include "ingame/in_game_board.h"
#include "ingame/in_game_controller.h"
#include "ingame/in_game_scene.h"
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
    eng::GetService<PlayerData>().LoadRecord(false);
    eng::GetService<StageLibrary>().currentStage = stage;
    ingame::RegisterInGameScene(test.world());
    test.world().LoadScene(InGameController::kSceneName);
    test.Step(2);
  }
  ~Scene() { test.engine().Shutdown(); }
  InGameController& manager() { return *InGameController::Instance(); }

  // Puts every stored pipe on its cell, as a solved board stands.
  void PlaceSolution() {
    const StageMap& map = eng::GetService<StageLibrary>().CurrentMap();
    for (auto& column : manager().cellGrid) {
      for (auto& ref : column) {
        BoardCell* cell = ref.get();
        const PieceKind t = map.BoardKindAt(cell->boardX, cell->boardY);
        if (!IsPipe(t)) continue;
        PlacedPiece* piece = manager().CreatePieceOn(*cell);
        piece->SetKind(t);
        cell->SetPiece(piece);
      }
    }
  }
};

// One whole check of a solved board (it reaches the route walk every time).
void BM_CheckSolvedBoard(benchmark::State& state) {
  Scene scene(kBigStage);
  scene.PlaceSolution();
  const StageMap& map = eng::GetService<StageLibrary>().CurrentMap();
  for (auto _ : state) {
    BoardCheckResult result =
        CheckBoard(SceneBoard(scene.manager().cellGrid), map, scene.manager().routes);
    for (auto& column : scene.manager().cellGrid) {
      for (auto& ref : column) {
        if (PlacedPiece* piece = ref->Piece()) piece->DrawWater();
      }
    }
    benchmark::DoNotOptimize(result);
  }
}
BENCHMARK(BM_CheckSolvedBoard)->Unit(benchmark::kMicrosecond);

// Clearing the last stage and building the next one (load, cells, pieces, tray, camera).
void BM_BuildStage(benchmark::State& state) {
  Scene scene(kBigStage);
  for (auto _ : state) {
    scene.manager().BuildStage();
    scene.test.Step(1);  // the old stage's objects are freed at the end of the frame
  }
  state.counters["objects"] = static_cast<double>(scene.test.world().objectCount());
}
BENCHMARK(BM_BuildStage)->Unit(benchmark::kMicrosecond);

}  // namespace

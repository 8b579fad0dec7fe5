// The game scene's per-change and per-stage work on the headless backend: the water check
// (flood, solution test and routes on the board value, then the water drawn on the live
// pieces) of a 7 x 7 stage with its whole solution placed, and building a stage's board
// and tray.
#include <benchmark/benchmark.h>

#include "core/board_check.h"
#include "data/player_data.h"
#include "data/sounds.h"
#include "data/stage_library.h"
#include "data/strings.h"
#include "core/board_moves.h"
#include "ingame/board_view.h"
#include "ingame/in_game_scene.h"
#include "ingame/piece_mover.h"
#include "ingame/stage_session.h"
#include "platform/engine.h"
#include "platform/headless/headless_services.h"
#include "platform/headless/test_engine.h"
#include "platform/log.h"
#include "screens/scene_names.h"
#include "screens/stage_choice.h"

namespace {

constexpr int kBigStage = 995;  // 7 x 7 with two fish and 20 pipes

struct Scene {
  eng::headless::TestEngine test;
  eng::HeadlessServices& services =
      test.Attach<eng::HeadlessServices>(test.engine(), TOVELIN_ASSET_DIR);
  eng::ScopedLogCapture quiet{false};

  explicit Scene(int stage) {
    eng::GetService<PlayerData>().LoadRecord(false);
    eng::GetService<StageChoice>().stage = stage;
    ingame::RegisterInGameScene(test.world());
    test.world().LoadScene(kInGameScene);
    test.Step(2);
  }
  ~Scene() { test.engine().Shutdown(); }
  template <class T>
  T& Part() {
    return *ingame::FindInGamePart<T>(test.world());
  }
};

// One whole check of a solved board (it reaches the route walk every time).
void BM_CheckSolvedBoard(benchmark::State& state) {
  Scene scene(kBigStage);
  const StageMap& map = eng::GetService<StageLibrary>().CurrentMap();
  StageSession& session = scene.Part<StageSession>();
  BoardView& board = scene.Part<BoardView>();
  // The solution's pieces stand on the board; the value says so too.
  const BoardState solved = PlaceSolution(session.Board(), map).value();
  for (int x = 0; x < solved.width; ++x) {
    for (int y = 0; y < solved.height; ++y) {
      if (!solved.At({x, y}).fixed && solved.HasPiece(x, y)) {
        board.CreatePieceOn(*board.FindCell(x, y), solved.PieceAt(x, y));
      }
    }
  }
  for (auto _ : state) {
    BoardCheckResult result = CheckBoard(solved, map, session.routes);
    board.DrawWater(result.flood);
    benchmark::DoNotOptimize(result);
  }
}
BENCHMARK(BM_CheckSolvedBoard)->Unit(benchmark::kMicrosecond);

// Clearing the last stage and building the next one (load, cells, pieces, tray, camera).
void BM_BuildStage(benchmark::State& state) {
  Scene scene(kBigStage);
  for (auto _ : state) {
    scene.Part<StageSession>().BuildStage();
    scene.test.Step(1);  // the old stage's objects are freed at the end of the frame
  }
  state.counters["objects"] = static_cast<double>(scene.test.world().objectCount());
}
BENCHMARK(BM_BuildStage)->Unit(benchmark::kMicrosecond);

}  // namespace

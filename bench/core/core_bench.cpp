// Puzzle core speed: the water check on a full 7 x 7 board, the route walk, a move on the
// board value, reading one stage file, and judging all 1000 shipped stages with uniqueness
// in both modes.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

#include "core/board_check.h"
#include "core/board_moves.h"
#include "core/stage_rules.h"

namespace {

std::string StageText(int stage) {
  std::ifstream in(TOVELIN_ASSET_DIR "/96_PipeInGame/01_MapData/" +
                   PieceRules::FormatNumber("PM_{0:000}.json", stage));
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

StageMap ShippedStage(int stage) { return ReadStageText(StageText(stage), "bench").map; }

// A solved 7 x 7 stage with three fish, so the walk forks.
int ForkingFullBoard() {
  for (int stage = 701; stage <= 1000; ++stage) {
    const StageMap map = ShippedStage(stage);
    const StageJudgement judged = JudgeStage(map, stage, false);
    if (map.Width() == 7 && map.Height() == 7 && judged.facts.routes == 3) return stage;
  }
  return 1000;
}

void BM_FloodFull7x7(benchmark::State& state) {
  const BoardState board = BoardState::Solved(ShippedStage(ForkingFullBoard()));
  for (auto _ : state) {
    FloodResult flood = FloodWater(board);
    benchmark::DoNotOptimize(flood);
  }
}
BENCHMARK(BM_FloodFull7x7);

void BM_CheckPipeWin7x7(benchmark::State& state) {
  const StageMap map = ShippedStage(ForkingFullBoard());
  const BoardState board = BoardState::Solved(map);
  RabbitRoutes routes;
  for (auto _ : state) {
    BoardCheckResult result = CheckBoard(board, map, routes);
    benchmark::DoNotOptimize(result);
  }
}
BENCHMARK(BM_CheckPipeWin7x7);

void BM_RouteWalkThreeRoutes(benchmark::State& state) {
  const BoardState board = BoardState::Solved(ShippedStage(ForkingFullBoard()));
  const FloodResult flood = FloodWater(board);
  RabbitRoutes routes;
  for (auto _ : state) {
    RouteWalkReport report = MakeRoutes(board, flood, routes);
    benchmark::DoNotOptimize(report);
    benchmark::DoNotOptimize(routes);
  }
}
BENCHMARK(BM_RouteWalkThreeRoutes);

// A piece sent back and laid again on a full board: two moves, each a new board value.
void BM_SendBackAndPlace7x7(benchmark::State& state) {
  const BoardState board = BoardState::Solved(ShippedStage(ForkingFullBoard()));
  CellPos at{};
  for (int x = 0; x < board.width; ++x) {
    for (int y = 0; y < board.height; ++y) {
      if (IsPipe(board.PieceAt(x, y))) at = {x, y};
    }
  }
  const int slot = board.SlotOf(board.PieceAt(at.x, at.y));
  for (auto _ : state) {
    std::optional<BoardState> back = SendBack(board, at);
    std::optional<BoardState> again = Place(*back, slot, at);
    benchmark::DoNotOptimize(again);
  }
}
BENCHMARK(BM_SendBackAndPlace7x7);

void BM_ReadStageFile(benchmark::State& state) {
  const std::string text = StageText(1000);
  for (auto _ : state) {
    StageReadResult read = ReadStageText(text, "PM_1000");
    benchmark::DoNotOptimize(read);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ReadStageFile);

void BM_WriteStageFile(benchmark::State& state) {
  const StageMap map = ShippedStage(1000);
  for (auto _ : state) benchmark::DoNotOptimize(WriteStageText(map));
}
BENCHMARK(BM_WriteStageFile);

// The verifier's work on one core: read, check and search every shipped stage.
void BM_VerifyAllStages(benchmark::State& state) {
  std::vector<std::string> texts;
  for (int stage = 1; stage <= PieceRules::kLastStage; ++stage) texts.push_back(StageText(stage));
  for (auto _ : state) {
    int failed = 0;
    for (int stage = 1; stage <= PieceRules::kLastStage; ++stage) {
      const StageReadResult read = ReadStageText(texts[stage - 1], "bench");
      failed += !read.ok || !JudgeStage(read.map, stage, true).ok();
    }
    if (failed) state.SkipWithError("a shipped stage breaks a rule");
  }
}
BENCHMARK(BM_VerifyAllStages)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

// Puzzle core speed: the water check on a full 7 x 7 board, the route walk, reading one
// stage file, and judging all 1000 shipped stages with uniqueness in both modes.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

#include "core/board_check.h"
#include "core/stage_rules.h"

namespace {

std::string StageText(int stage) {
  std::ifstream in(TOVELIN_ASSET_DIR "/96_PipeInGame/01_MapData/" +
                   PieceRules::FormatNumber("PM_{0:000}.json", stage));
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

StageMap Stage(int stage) { return ReadStageText(StageText(stage), "bench").map; }

// A solved 7 x 7 stage with three fish, so the walk forks.
int ForkingFullBoard() {
  for (int stage = 701; stage <= 1000; ++stage) {
    const StageMap map = Stage(stage);
    const StageJudgement judged = JudgeStage(map, stage, false);
    if (map.Width() == 7 && map.Height() == 7 && judged.facts.routes == 3) return stage;
  }
  return 1000;
}

void BM_FloodFull7x7(benchmark::State& state) {
  const StageMap map = Stage(ForkingFullBoard());
  BoardState board = BoardState::FromMap(map, true);
  for (auto _ : state) {
    FloodResult flood = FloodWater(board);
    benchmark::DoNotOptimize(flood);
  }
}
BENCHMARK(BM_FloodFull7x7);

void BM_CheckPipeWin7x7(benchmark::State& state) {
  const StageMap map = Stage(ForkingFullBoard());
  BoardState board = BoardState::FromMap(map, true);
  RabbitRoutes routes;
  CoreLogCapture quiet;
  for (auto _ : state) {
    BoardCheckResult result = CheckBoard(board, map, routes);
    benchmark::DoNotOptimize(result);
  }
}
BENCHMARK(BM_CheckPipeWin7x7);

void BM_RouteWalkThreeRoutes(benchmark::State& state) {
  const StageMap map = Stage(ForkingFullBoard());
  BoardState board = BoardState::FromMap(map, true);
  const FloodResult flood = FloodWater(board);
  RabbitRoutes routes;
  CoreLogCapture quiet;
  for (auto _ : state) {
    MakeRoutes(board, flood.start, routes);
    benchmark::DoNotOptimize(routes);
  }
}
BENCHMARK(BM_RouteWalkThreeRoutes);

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
  const StageMap map = Stage(1000);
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

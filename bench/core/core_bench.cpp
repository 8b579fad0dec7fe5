// Puzzle core speed: the water check on a full 7 x 7 board, the route walk, reading one
// stage file, and judging all 1000 shipped stages with uniqueness in both modes.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

#include "core/pipe_check.h"
#include "core/stage_rules.h"

namespace {

std::string Stage_Text(int stage) {
  std::ifstream in(TOVELIN_ASSET_DIR "/96_PipeInGame/01_MapData/" +
                   PIPECONST::Format_Number("PM_{0:000}.json", stage));
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

JSON_MapData_Root Stage(int stage) { return Read_Map_Json(Stage_Text(stage), "bench").map; }

// A solved 7 x 7 stage with three fish, so the walk forks.
int Forking_Full_Board() {
  for (int stage = 701; stage <= 1000; ++stage) {
    const JSON_MapData_Root map = Stage(stage);
    const StageJudgement judged = Judge_Stage(map, stage, false);
    if (map.Width() == 7 && map.Height() == 7 && judged.facts.routes == 3) return stage;
  }
  return 1000;
}

void BM_FloodFull7x7(benchmark::State& state) {
  const JSON_MapData_Root map = Stage(Forking_Full_Board());
  PlainBoard board = PlainBoard::From_Map(map, true);
  for (auto _ : state) {
    FloodResult flood = Flood_Water(board);
    benchmark::DoNotOptimize(flood);
  }
}
BENCHMARK(BM_FloodFull7x7);

void BM_CheckPipeWin7x7(benchmark::State& state) {
  const JSON_MapData_Root map = Stage(Forking_Full_Board());
  PlainBoard board = PlainBoard::From_Map(map, true);
  RabbitRoutes routes;
  CoreLogCapture quiet;
  for (auto _ : state) {
    PipeCheckResult result = Check_Pipe_Rules(board, map, routes);
    benchmark::DoNotOptimize(result);
  }
}
BENCHMARK(BM_CheckPipeWin7x7);

void BM_RouteWalkThreeRoutes(benchmark::State& state) {
  const JSON_MapData_Root map = Stage(Forking_Full_Board());
  PlainBoard board = PlainBoard::From_Map(map, true);
  const FloodResult flood = Flood_Water(board);
  RabbitRoutes routes;
  CoreLogCapture quiet;
  for (auto _ : state) {
    Make_Routes(board, flood.start, routes);
    benchmark::DoNotOptimize(routes);
  }
}
BENCHMARK(BM_RouteWalkThreeRoutes);

void BM_ReadStageFile(benchmark::State& state) {
  const std::string text = Stage_Text(1000);
  for (auto _ : state) {
    MapReadResult read = Read_Map_Json(text, "PM_1000");
    benchmark::DoNotOptimize(read);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ReadStageFile);

void BM_WriteStageFile(benchmark::State& state) {
  const JSON_MapData_Root map = Stage(1000);
  for (auto _ : state) benchmark::DoNotOptimize(Write_Map_Json(map));
}
BENCHMARK(BM_WriteStageFile);

// The verifier's work on one core: read, check and search every shipped stage.
void BM_VerifyAllStages(benchmark::State& state) {
  std::vector<std::string> texts;
  for (int stage = 1; stage <= PIPECONST::MAX_STATGE; ++stage) texts.push_back(Stage_Text(stage));
  for (auto _ : state) {
    int failed = 0;
    for (int stage = 1; stage <= PIPECONST::MAX_STATGE; ++stage) {
      const MapReadResult read = Read_Map_Json(texts[stage - 1], "bench");
      failed += !read.ok || !Judge_Stage(read.map, stage, true).ok();
    }
    if (failed) state.SkipWithError("a shipped stage breaks a rule");
  }
}
BENCHMARK(BM_VerifyAllStages)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

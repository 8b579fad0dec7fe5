// What a save costs the stage editor: writing the stage file through its temporary file, and
// the stage rules' verdict (with the uniqueness search in both modes) on shipped stages from
// a small board to the largest.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "core/map_data.h"
#include "editor/map_tool_pipe_data_manager.h"
#include "editor/stage_file_store.h"
#include "editor/stage_verdict.h"

namespace {

namespace fs = std::filesystem;

JSON_MapData_Root Shipped(int stage) {
  const std::string file =
      std::string(TOVELIN_ASSET_DIR) + "/" + PIPECONST::Get_Map_Path(stage, PGT_CLASSIC) + ".json";
  return Read_Map_File(file).map;
}

void BM_Verdict_Shipped_Stage(benchmark::State& state) {
  const int stage = static_cast<int>(state.range(0));
  const JSON_MapData_Root map = Shipped(stage);
  for (auto _ : state) {
    benchmark::DoNotOptimize(Stage_Verdict(map, stage, MapTool_PipeDataManager::kVerifyNodeLimit));
  }
}
BENCHMARK(BM_Verdict_Shipped_Stage)->Arg(12)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_Write_Stage_File(benchmark::State& state) {
  const fs::path folder = fs::temp_directory_path() / "tovelin_editor_bench";
  fs::create_directories(folder);
  const JSON_MapData_Root map = Shipped(1000);
  for (auto _ : state) {
    benchmark::DoNotOptimize(Write_Stage_File(folder / "PM_1000.json", map));
  }
  fs::remove_all(folder);
}
BENCHMARK(BM_Write_Stage_File)->Unit(benchmark::kMicrosecond);

}  // namespace

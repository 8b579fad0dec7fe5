// What a save costs the stage editor: writing the stage file through its temporary file, and
// the stage rules' verdict (with the uniqueness search in both modes) on shipped stages from
// a small board to the largest.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "core/stage_map.h"
#include "editor/stage_file_store.h"
#include "editor/stage_saving.h"
#include "editor/stage_verdict.h"

namespace {

namespace fs = std::filesystem;

StageMap Shipped(int stage) {
  const std::string file = std::string(TOVELIN_ASSET_DIR) + "/" +
                           PieceRules::StageAssetPath(stage, kClassicMode) + ".json";
  return ReadStageFile(file).map;
}

void BM_VerdictOnShippedStage(benchmark::State& state) {
  const int stage = static_cast<int>(state.range(0));
  const StageMap map = Shipped(stage);
  for (auto _ : state) {
    benchmark::DoNotOptimize(StageVerdict(map, stage, kVerifyNodeLimit));
  }
}
BENCHMARK(BM_VerdictOnShippedStage)->Arg(12)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_EditorWriteStageFile(benchmark::State& state) {
  const fs::path folder = fs::temp_directory_path() / "tovelin_editor_bench";
  fs::create_directories(folder);
  const StageMap map = Shipped(1000);
  for (auto _ : state) {
    benchmark::DoNotOptimize(WriteStageFile(folder / "PM_1000.json", map));
  }
  fs::remove_all(folder);
}
BENCHMARK(BM_EditorWriteStageFile)->Unit(benchmark::kMicrosecond);

}  // namespace

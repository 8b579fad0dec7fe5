// What a preference write costs with every set committed and synced (WAL, synchronous=FULL),
// against reads from the in-memory copy, batched writes and opening a store.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/log.h"
#include "platform/preferences.h"

namespace {
namespace fs = std::filesystem;

// A store in a fresh folder under the system's temporary folder, removed afterwards.
class TempStore {
 public:
  TempStore() {
    std::string pattern = (fs::temp_directory_path() / "tovelin-bench-XXXXXX").string();
    folder_ = mkdtemp(pattern.data());
    store_ = std::make_unique<eng::Preferences>(folder_ / eng::Preferences::kFileName);
  }
  ~TempStore() {
    store_.reset();
    fs::remove_all(folder_);
  }
  eng::Preferences& store() { return *store_; }
  const fs::path& folder() const { return folder_; }

 private:
  fs::path folder_;
  std::unique_ptr<eng::Preferences> store_;
};

// A player record is a JSON text of a few kilobytes to a few tens of kilobytes.
void BM_SetString(benchmark::State& state) {
  TempStore temp;
  std::string record(static_cast<size_t>(state.range(0)), 'r');
  int round = 0;
  for (auto _ : state) {
    // A changed text each time: SQLite skips rewriting an identical row, and with it the sync.
    record[0] = static_cast<char>('a' + ++round % 26);
    benchmark::DoNotOptimize(temp.store().SetString("Save", record));
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SetString)->Arg(2 << 10)->Arg(24 << 10)->Unit(benchmark::kMicrosecond);

void BM_SetInt(benchmark::State& state) {
  TempStore temp;
  int value = 0;
  for (auto _ : state) benchmark::DoNotOptimize(temp.store().SetInt("TOTURIAL_1", ++value));
}
BENCHMARK(BM_SetInt)->Unit(benchmark::kMicrosecond);

void BM_BatchOfTen(benchmark::State& state) {
  TempStore temp;
  int value = 0;
  for (auto _ : state) {
    eng::PreferenceBatch batch;
    for (int k = 0; k < 10; ++k) batch.SetInt("KEY_" + std::to_string(k), ++value);
    benchmark::DoNotOptimize(temp.store().Write(batch));
  }
}
BENCHMARK(BM_BatchOfTen)->Unit(benchmark::kMicrosecond);

void BM_GetString(benchmark::State& state) {
  TempStore temp;
  temp.store().SetString("Save", std::string(24 << 10, 'r'));
  for (auto _ : state) benchmark::DoNotOptimize(temp.store().GetString("Save"));
}
BENCHMARK(BM_GetString);

void BM_Open(benchmark::State& state) {
  TempStore temp;
  for (int k = 0; k < 20; ++k) temp.store().SetString("KEY_" + std::to_string(k), "value");
  temp.store().SetString("Save", std::string(24 << 10, 'r'));
  const fs::path file = temp.folder() / eng::Preferences::kFileName;
  for (auto _ : state) {
    eng::Preferences reopened(file);
    benchmark::DoNotOptimize(reopened.GetString("Save").size());
  }
}
BENCHMARK(BM_Open)->Unit(benchmark::kMicrosecond);

}  // namespace

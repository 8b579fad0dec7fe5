// Cost of the player record: a full save (text built, then committed to the preference
// store on disk with a full sync) and a full load (read from the store and parsed), with
// the text alone measured beside them. The store lives in a temporary folder on disk.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>

#include "core/piece_rules.h"
#include "data/player_data.h"
#include "data/save_text.h"
#include "platform/headless/headless_system.h"
#include "platform/headless/test_engine.h"
#include "platform/log.h"
#include "platform/preferences.h"

namespace {
namespace fs = std::filesystem;

// A record as late in the game as it gets: every stage with stars and a score.
void FillRecord(PlayerRecord& u) {
  u.hints = 25;
  u.basketCarrots = 30;
  u.classicStagesWon = 1000;
  u.rotationStagesWon = 731;
  for (int k = 0; k < PieceRules::kLastStage; ++k) u.stageScores[k] = {k % 4, 10000 + 37 * k};
}

class RecordFixture {
 public:
  RecordFixture() : system_(eng::FixedEnvironment({{"LANG", "ko_KR"}})) {
    char pattern[] = "/var/tmp/tovelin-bench-XXXXXX";
    folder_ = mkdtemp(pattern) ? fs::path(pattern) : fs::path("/var/tmp");
    prefs_ = std::make_unique<eng::Preferences>(folder_ / eng::Preferences::kFileName);
    engine_.engine().SetSystem(&system_);
    engine_.engine().SetPreferences(prefs_.get());
    manager_ = &eng::GetService<PlayerData>();
    manager_->LoadRecord(false);
    FillRecord(manager_->record());
    manager_->SaveRecord();
  }
  ~RecordFixture() {
    engine_.engine().Shutdown();
    prefs_.reset();
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }
  PlayerData& manager() { return *manager_; }

 private:
  eng::ScopedLogCapture quiet_;
  eng::headless::TestEngine engine_;
  eng::HeadlessSystem system_;
  fs::path folder_;
  std::unique_ptr<eng::Preferences> prefs_;
  PlayerData* manager_ = nullptr;
};

void BM_SaveRecord(benchmark::State& state) {
  RecordFixture fixture;
  for (auto _ : state) {
    fixture.manager().record().hints ^= 1;  // a real change each time
    benchmark::DoNotOptimize(fixture.manager().SaveRecord());
  }
}
BENCHMARK(BM_SaveRecord)->Unit(benchmark::kMicrosecond);

void BM_LoadRecord(benchmark::State& state) {
  RecordFixture fixture;
  for (auto _ : state) {
    fixture.manager().LoadRecord(true);
    benchmark::DoNotOptimize(&fixture.manager().record());
  }
}
BENCHMARK(BM_LoadRecord)->Unit(benchmark::kMicrosecond);

void BM_SaveTextOnly(benchmark::State& state) {
  PlayerRecord u;
  FillRecord(u);
  for (auto _ : state) benchmark::DoNotOptimize(SaveTextOf(u));
}
BENCHMARK(BM_SaveTextOnly)->Unit(benchmark::kMicrosecond);

void BM_ParseTextOnly(benchmark::State& state) {
  PlayerRecord u;
  FillRecord(u);
  const std::string text = SaveTextOf(u);
  state.counters["bytes"] = static_cast<double>(text.size());
  for (auto _ : state) benchmark::DoNotOptimize(ReadSaveText(text));
}
BENCHMARK(BM_ParseTextOnly)->Unit(benchmark::kMicrosecond);

}  // namespace

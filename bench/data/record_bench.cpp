// Cost of the player record: a full save (text built, then committed to the preference
// store on disk with a full sync) and a full load (read from the store and parsed), with
// the text alone measured beside them. The store lives in a temporary folder on disk.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>

#include "data/user_data_manager.h"
#include "data/user_info_json.h"
#include "platform/headless/headless_system.h"
#include "platform/headless/test_engine.h"
#include "platform/log.h"
#include "platform/preferences.h"

namespace {
namespace fs = std::filesystem;

// A record as late in the game as it gets: every stage with stars and a score.
void FillRecord(ZT_sUserInfo& u) {
  u.HintItem_ = 25;
  u.CarrotBasketCount_ = 30;
  u.Pipe_Stage_ = 1000;
  u.Pipe_Stage_R_ = 731;
  for (int k = 0; k < Const::MAX_STAGE_; ++k) u.ArrsStageProgress[k] = {k % 4, 10000 + 37 * k};
}

class RecordFixture {
 public:
  RecordFixture() : system_(eng::FixedEnvironment({{"LANG", "ko_KR"}})) {
    char pattern[] = "/var/tmp/tovelin-bench-XXXXXX";
    folder_ = mkdtemp(pattern) ? fs::path(pattern) : fs::path("/var/tmp");
    prefs_ = std::make_unique<eng::Preferences>(folder_ / eng::Preferences::kFileName);
    engine_.engine().SetSystem(&system_);
    engine_.engine().SetPreferences(prefs_.get());
    manager_ = &eng::GetService<UserData_Manager>();
    manager_->LoadFile(false);
    FillRecord(*manager_->ZT_sUserInfo_);
    manager_->SaveFile();
  }
  ~RecordFixture() {
    engine_.engine().Shutdown();
    prefs_.reset();
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }
  UserData_Manager& manager() { return *manager_; }

 private:
  eng::ScopedLogCapture quiet_;
  eng::headless::TestEngine engine_;
  eng::HeadlessSystem system_;
  fs::path folder_;
  std::unique_ptr<eng::Preferences> prefs_;
  UserData_Manager* manager_ = nullptr;
};

void BM_SaveFile(benchmark::State& state) {
  RecordFixture fixture;
  for (auto _ : state) {
    fixture.manager().ZT_sUserInfo_->HintItem_ ^= 1;  // a real change each time
    benchmark::DoNotOptimize(fixture.manager().SaveFile());
  }
}
BENCHMARK(BM_SaveFile)->Unit(benchmark::kMicrosecond);

void BM_LoadFile(benchmark::State& state) {
  RecordFixture fixture;
  for (auto _ : state) {
    fixture.manager().LoadFile(true);
    benchmark::DoNotOptimize(fixture.manager().ZT_sUserInfo_.get());
  }
}
BENCHMARK(BM_LoadFile)->Unit(benchmark::kMicrosecond);

void BM_SaveTextOnly(benchmark::State& state) {
  ZT_sUserInfo u;
  FillRecord(u);
  for (auto _ : state) benchmark::DoNotOptimize(ZT_UserInfo_ToText(u));
}
BENCHMARK(BM_SaveTextOnly)->Unit(benchmark::kMicrosecond);

void BM_ParseTextOnly(benchmark::State& state) {
  ZT_sUserInfo u;
  FillRecord(u);
  const std::string text = ZT_UserInfo_ToText(u);
  state.counters["bytes"] = static_cast<double>(text.size());
  for (auto _ : state) benchmark::DoNotOptimize(ZT_UserInfo_FromText(text));
}
BENCHMARK(BM_ParseTextOnly)->Unit(benchmark::kMicrosecond);

}  // namespace

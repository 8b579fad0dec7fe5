// Costs of the phone-service stand-ins: the per-frame look for due reminders (with none
// and with three scheduled), a durable cloud write of a save-sized text, and an analytics line.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>

#include "platform/atomic_file.h"
#include "platform/desktop/desktop_analytics.h"
#include "platform/desktop/desktop_notifications.h"
#include "platform/headless/headless_services.h"

namespace {

void BM_DueReminderCheck(benchmark::State& state) {
  eng::TemporaryPreferences prefs;
  eng::desktop::DesktopNotifications scheduler([&] { return &prefs.store(); });
  scheduler.RegisterChannel(
      {"notification_channel1", "this is title", "this is message", eng::notify::Importance::High});
  for (int k = 0; k < state.range(0); ++k) {
    scheduler.Send({"notification_channel1", "Tovelin!",
                    "The rabbits miss you! Your free spin is ready.",
                    1767225600 + 86400 * (k + 1)});
  }
  for (auto _ : state) benchmark::DoNotOptimize(scheduler.TakeDue(1767225600));
}
BENCHMARK(BM_DueReminderCheck)->Arg(0)->Arg(3);

struct TempDir {
  std::filesystem::path path;
  TempDir() {
    char pattern[] = "/tmp/tovelin-bench-XXXXXX";
    path = mkdtemp(pattern);
  }
  ~TempDir() { std::filesystem::remove_all(path); }
};

void BM_CloudWrite(benchmark::State& state) {
  TempDir dir;
  // A save text of the record with 1000 stage entries is about 20 KiB; Base64 adds a third.
  const std::string text(28 * 1024, 'Q');
  for (auto _ : state) eng::WriteFileAtomically(dir.path / "UserData_", text);
}
BENCHMARK(BM_CloudWrite)->Unit(benchmark::kMicrosecond);

void BM_AnalyticsLine(benchmark::State& state) {
  TempDir dir;
  eng::desktop::DesktopAnalytics analytics(dir.path / "analytics.jsonl", [] { return 0; });
  analytics.Start(true, eng::LogLevel::Error);
  for (auto _ : state) analytics.LogEvent("HouseAd_SpinWheel", {{"HouseAd_SpinWheel", "1"}});
}
BENCHMARK(BM_AnalyticsLine)->Unit(benchmark::kMicrosecond);

}  // namespace

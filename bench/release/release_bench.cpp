// The release figures of the game in one table. Each figure is a Google Benchmark run:
// the real binary started with argument lists (start-up, resident memory) or the game
// built in this process on the offscreen driver (idle CPU, win sequence, stage switch).
// After the runs, one table: figure, value, aim and how it was measured.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "bench/release/child_process.h"
#include "bench/release/game_scenarios.h"

namespace {

using Clock = std::chrono::steady_clock;

// Runs the measurements through Google Benchmark and gathers their results as text in tableRows,
// printed as one Markdown table at the end. main sets the SDL drivers first, then the benchmarks
// run in turn: each takes a fresh data folder, measures the spawned binary or the in-process game,
// and appends its rows after its loop. One that skips with an error, or is filtered out, leaves no
// rows. The folders are removed once the runs are over.
struct Row {
  std::string figure, value, aim, how;
};
std::vector<Row> tableRows;

// Holds at most 127 characters; longer text is cut. The arguments are doubles, so counts are
// printed with %.0f, and those a format does not use are ignored.
std::string Format(const char* format, double a, double b = 0, double c = 0) {
  char text[128];
  std::snprintf(text, sizeof text, format, a, b, c);
  return text;
}

// Sorts its own copy and picks the element at q * size, without interpolation. With 10 values q =
// 0.5 takes index 5, the upper of the middle two, and q = 1.0 gives index 10, which is clamped to
// 9, the largest.
double At(std::vector<double> v, double q) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<size_t>(q * v.size()))];
}

// Has to come before the game starts, since a child gets its copy of the environment when it is
// spawned. Using a tag again empties its folder first.
void UseFreshHome(const std::string& tag) {
  setenv("TOVELIN_HOME", bench::FreshHome(tag).c_str(), 1);
}

void SleepSeconds(double s) { std::this_thread::sleep_for(std::chrono::duration<double>(s)); }

// Process start to the first presented frame of the lobby (past the intro), ten runs.
void BM_StartToLobby(benchmark::State& state) {
  std::vector<double> spawnMs, mainMs, cpuMs;
  double rssKiB = 0;
  for (auto _ : state) {
    UseFreshHome("start");
    // The clock starts before the spawn, so process creation counts too; ReadLine then blocks
    // until the line is complete or the output closes.
    const auto t0 = Clock::now();
    bench::ChildProcess game(TOVELIN_BIN, {"--measure-start"});
    const std::string line = game.ReadLine();
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    // Wait lets the run end by itself and fills cpuAtExit, which is 0 before that.
    game.Wait();
    cpuMs.push_back(game.cpuAtExit() * 1000);
    double main = 0, process = 0;
    long rss = 0;
    int faces = 0;
    // All four fields must convert. A child that failed to start gives an empty line, which is
    // caught here as well.
    if (std::sscanf(line.c_str(), "first-frame ms=%lf process_ms=%lf rss_kib=%ld faces=%d", &main,
                    &process, &rss, &faces) != 4) {
      state.SkipWithError(("unexpected output: " + line).c_str());
      return;
    }
    spawnMs.push_back(ms);
    mainMs.push_back(main);
    rssKiB = static_cast<double>(rss);
  }
  state.counters["spawn_to_lobby_ms"] = At(spawnMs, 0.5);
  tableRows.push_back(
      {"start to first lobby frame",
       Format("%.0f ms (median, max %.0f)", At(spawnMs, 0.5), At(spawnMs, 1.0)), "< 300 ms",
       "spawn of `tovelin --measure-start` until it prints its line after the first "
       "presented lobby frame; fresh data folder, 10 runs"});
  tableRows.push_back({"CPU time of that start", Format("%.0f ms (median)", At(cpuMs, 0.5)), "",
                       "user + system time of the whole `--measure-start` run (wait4), which a "
                       "busy machine does not stretch"});
  tableRows.push_back({"resident memory at that frame", Format("%.1f MiB", rssKiB / 1024), "",
                       "VmRSS the binary reads of itself then"});
}
// A fixed count makes the library call the function once instead of repeating it with growing
// counts, which would add the same rows again.
BENCHMARK(BM_StartToLobby)->Iterations(10)->Unit(benchmark::kMillisecond);

// Resident memory of the running binary a few seconds into the lobby and into a 7 x 7 stage.
void BM_ResidentMemory(benchmark::State& state) {
  const bool stage = state.range(0) == 1;
  long kib = 0;
  double cpu = 0;
  for (auto _ : state) {
    UseFreshHome(stage ? "stage" : "lobby");
    std::vector<std::string> args;
    if (stage) args = {"--mode", "classic", "--stage", "995"};
    bench::ChildProcess game(TOVELIN_BIN, args);
    SleepSeconds(3.0);
    // Taking the difference over 4 s leaves the start-up work out: 0.2 s of CPU time in that span
    // is 5 % of a core.
    const double cpu0 = game.CpuSeconds();
    SleepSeconds(4.0);
    cpu = (game.CpuSeconds() - cpu0) / 4.0 * 100;
    // Read before Stop, as the /proc entry goes away with the process.
    kib = game.ResidentKiB();
    game.Stop();
  }
  state.counters["rss_MiB"] = kib / 1024.0;
  state.counters["cpu_percent"] = cpu;
  tableRows.push_back(
      {stage ? "resident memory, 7 x 7 stage" : "resident memory, lobby",
       Format("%.1f MiB", kib / 1024.0), "< 100 MiB",
       stage ? "VmRSS of `tovelin --mode classic --stage 995` after 7 s of real time"
             : "VmRSS of `tovelin` (first run: consent panel over the lobby) after 7 s"});
  tableRows.push_back({stage ? "CPU, 7 x 7 stage waiting for a move" : "CPU, lobby on first run",
                       Format("%.1f %% of a core", cpu), "",
                       "the same process's utime + stime over seconds 3 to 7 (/proc/PID/stat)"});
}
BENCHMARK(BM_ResidentMemory)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

// The lobby's idle animation on the 60 fps loop, shown and minimised.
void BM_LobbyIdleCpu(benchmark::State& state) {
  const bool minimise = state.range(0) == 1;
  bench::IdleFigures f;
  for (auto _ : state) {
    UseFreshHome(minimise ? "min" : "idle");
    f = bench::MeasureLobbyIdle(minimise, 5.0);
  }
  // Returning before any row is added keeps the zeros of a failed measurement out of the table.
  if (!f.ok) {
    state.SkipWithError("the lobby did not open");
    return;
  }
  state.counters["cpu_percent"] = f.cpuPercent;
  state.counters["frames_per_s"] = f.framesPerSecond;
  state.counters["drawn_per_s"] = f.drawnPerSecond;
  tableRows.push_back(
      {minimise ? "CPU, lobby minimised" : "CPU, lobby idle animation",
       Format("%.1f %% of a core (%.0f frames/s, %.0f drawn/s)", f.cpuPercent, f.framesPerSecond,
              f.drawnPerSecond),
       minimise ? "near 0" : "< 5 %",
       "getrusage of the game's own loop (GameApp, returning player) over 5 s of real time, "
       "after 3 s of arrival" +
           std::string(minimise ? ", after a window-minimised event" : "")});
}
BENCHMARK(BM_LobbyIdleCpu)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

// The win sequence's frames and the switch to the next stage.
void BM_WinSequence(benchmark::State& state) {
  bench::WinFigures f;
  for (auto _ : state) {
    UseFreshHome("win");
    f = bench::MeasureWinAndSwitch();
  }
  if (!f.ok) {
    state.SkipWithError("the win sequence did not run to its end");
    return;
  }
  // With 250 frames the p99 is index 247 (0.99 * 250 = 247.5), so the two slowest frames show only
  // in the max.
  state.counters["work_p99_ms"] = At(f.workMs, 0.99);
  state.counters["switch_ms"] = f.switchMs;
  tableRows.push_back(
      {"game work per frame, win sequence",
       Format("p99 %.2f ms (p50 %.2f, max %.2f)", At(f.workMs, 0.99), At(f.workMs, 0.5),
              At(f.workMs, 1.0)) +
           " over " + std::to_string(f.workMs.size()) + " frames",
       "p99 < 4 ms",
       "classic stage 995 (7 x 7) solved in place, fixed 1/60 s steps until the result "
       "screen's next-stage button is up; each frame's time minus its drawing"});
  tableRows.push_back({"drawing per frame, win sequence",
                       Format("p99 %.2f ms (p50 %.2f)", At(f.drawMs, 0.99), At(f.drawMs, 0.5)), "",
                       "the same frames' software drawing alone"});
  tableRows.push_back({"stage switch, next-stage button to next board",
                       Format("%.1f ms of CPU in %.0f frame(s)", f.switchMs, f.switchFrames),
                       "< 50 ms",
                       "tap on the next-stage button, frames (work + drawing) until stage 996 is "
                       "in play and presented"});
  tableRows.push_back({"building a 7 x 7 stage", Format("%.1f ms (median of 9)", f.buildMs), "",
                       "BuildStage + StartGame for stage 995 and the frame that frees the old "
                       "board and draws the new one"});
}
BENCHMARK(BM_WinSequence)->Iterations(1)->Unit(benchmark::kMillisecond);

void PrintTable() {
  std::printf("\n| figure | measured | aim | how |\n|---|---|---|---|\n");
  for (const Row& r : tableRows) {
    std::printf("| %s | %s | %s | %s |\n", r.figure.c_str(), r.value.c_str(), r.aim.c_str(),
                r.how.c_str());
  }
}

}  // namespace

int main(int argc, char** argv) {
  // Set before SDL starts in this process, and passed on to the spawned games through environ; the
  // 1 replaces values already set.
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  benchmark::Initialize(&argc, argv);
  // Initialize has taken out the flags it knows, so an argument still left is an unknown one and
  // nothing is run.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // Comes after the last benchmark, when the games that used these folders have ended.
  bench::RemoveHomes();
  PrintTable();
  return 0;
}

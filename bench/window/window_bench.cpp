// The game in a real X window: the real binary under an Xvfb of the benchmark's own
// (1280 x 1024, no GPU), in the lobby (a returning player), a 7 x 7 stage of each mode, the
// editor and a minimised lobby, with the default renderer and with --software. For each:
// CPU of the game and of the X server as a share of one core, frames presented a second and
// the share of the window each one updates (from the X server's DAMAGE reports), windows
// made, resident memory. Then start to the first lobby frame with a cold and a warm picture
// cache, and the software renderer's frame times in the lobby and in a stage's win.
// TOVELIN_BENCH_BIN names another binary to measure (an older build, for a before column).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "bench/release/child_process.h"
#include "bench/window/frame_times.h"
#include "bench/window/x_session.h"
#include "platform/preferences.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Row {
  std::string figure, value, aim;
};
std::vector<Row> tableRows;
bench::XSession* g_x = nullptr;

std::string Format(const char* format, double a, double b = 0, double c = 0, double d = 0) {
  char text[160];
  std::snprintf(text, sizeof text, format, a, b, c, d);
  return text;
}

double At(std::vector<double> v, double q) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<size_t>(q * static_cast<double>(v.size())))];
}

std::string Binary() {
  const char* other = std::getenv("TOVELIN_BENCH_BIN");
  return other && *other ? other : TOVELIN_BIN;
}

void Sleep(double s) { std::this_thread::sleep_for(std::chrono::duration<double>(s)); }

// A fresh data folder; a returning player has given consent already.
void FreshHome(const std::string& tag, bool returning) {
  setenv("TOVELIN_HOME", bench::FreshHome(tag).c_str(), 1);
  if (returning) {
    auto prefs = eng::Preferences::OpenDefault();
    if (prefs) prefs->SetString("TERMS_CHECK", "ok");
  }
}

void UseCache(const std::string& tag) {
  setenv("XDG_CACHE_HOME", bench::FreshHome("cache_" + tag).c_str(), 1);
}

enum Scene { kLobby, kClassic, kRotation, kEditor, kMinimised };
const char* kSceneNames[] = {"lobby idle (returning player)", "7 x 7 stage, classic, waiting",
                             "7 x 7 stage, rotation, waiting", "editor, nothing moving",
                             "lobby, window hidden"};
const char* kSceneAims[] = {"<= 4 %", "<= 2 %", "<= 2 %", "0.0 %", "0.0 %"};

// state.range(0): the scene; state.range(1): 1 for --software.
void BM_Window(benchmark::State& state) {
  const Scene scene = static_cast<Scene>(state.range(0));
  const bool software = state.range(1) == 1;
  bench::DrawnFigures drawn;
  double cpu = 0, serverCpu = 0, rssMiB = 0;
  int windows = 0;
  for (auto _ : state) {
    FreshHome("window", scene != kEditor);
    UseCache("window");
    std::vector<std::string> args;
    if (software) args.push_back("--software");
    if (scene == kClassic || scene == kRotation) {
      args.insert(args.end(), {"--mode", scene == kClassic ? "classic" : "rotation", "--stage",
                               "995"});
    }
    if (scene == kEditor) args.push_back("--editor");
    g_x->TakeWindowsCreated();
    bench::ChildProcess game(Binary(), args);
    const unsigned long window = g_x->FindWindow(game.pid(), 10);
    if (!window) {
      state.SkipWithError("no game window appeared");
      return;
    }
    Sleep(3.0);  // the scene's arrival: buttons slide in, the camera tilts
    unsigned long watched = g_x->FindWindow(game.pid(), 1);  // made again by some renderers
    if (!watched) watched = window;
    if (scene == kMinimised) {
      g_x->Unmap(watched);
      Sleep(1.0);
    }
    const double cpu0 = game.CpuSeconds(), server0 = g_x->ServerCpuSeconds();
    drawn = g_x->WatchDrawing(watched, 5.0);
    cpu = (game.CpuSeconds() - cpu0) / drawn.seconds * 100;
    serverCpu = (g_x->ServerCpuSeconds() - server0) / drawn.seconds * 100;
    rssMiB = static_cast<double>(game.ResidentKiB()) / 1024;
    windows = g_x->TakeWindowsCreated();
    game.Stop();
  }
  const double fps = drawn.frames / drawn.seconds;
  state.counters["cpu_percent"] = cpu;
  state.counters["x_server_cpu_percent"] = serverCpu;
  state.counters["presented_per_s"] = fps;
  state.counters["window_share_percent"] = drawn.windowShare * 100;
  state.counters["rss_MiB"] = rssMiB;
  state.counters["windows_made"] = windows;
  tableRows.push_back({std::string(kSceneNames[scene]) + (software ? ", --software" : ", default"),
                    Format("%.1f %% CPU (X server %.1f %%), %.1f presented/s, %.1f %% of the window "
                           "each, ",
                           cpu, serverCpu, fps, drawn.windowShare * 100) +
                        Format("%.1f MiB resident, %.0f window(s) made", rssMiB, windows),
                    kSceneAims[scene]});
}
BENCHMARK(BM_Window)
    ->ArgsProduct({{kLobby, kClassic, kRotation, kEditor, kMinimised}, {0, 1}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// Spawn of `tovelin --measure-start` to its line after the first presented lobby frame;
// state.range(0): 1 for a warm picture cache (one run made it), state.range(1): --software.
void BM_StartToLobby(benchmark::State& state) {
  const bool warm = state.range(0) == 1;
  const bool software = state.range(1) == 1;
  std::vector<double> ms, cpuMs;
  double rss = 0;
  const std::string cacheTag = std::string("start") + (software ? "_sw" : "_gl");
  std::vector<std::string> args = {"--measure-start"};
  if (software) args.push_back("--software");
  if (warm) {
    UseCache(cacheTag);
    FreshHome("start", false);
    bench::ChildProcess prime(Binary(), args);
    prime.ReadLine();
    prime.Wait();
  }
  for (auto _ : state) {
    if (!warm) UseCache(cacheTag);
    FreshHome("start", false);
    const auto t0 = Clock::now();
    bench::ChildProcess game(Binary(), args);
    const std::string line = game.ReadLine();
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    game.Wait();
    cpuMs.push_back(game.cpuAtExit() * 1000);
    long kib = 0;
    double a = 0, b = 0;
    int faces = 0;
    if (std::sscanf(line.c_str(), "first-frame ms=%lf process_ms=%lf rss_kib=%ld faces=%d", &a, &b,
                    &kib, &faces) != 4) {
      state.SkipWithError(("unexpected output: " + line).c_str());
      return;
    }
    rss = static_cast<double>(kib) / 1024;
  }
  state.counters["start_ms"] = At(ms, 0.5);
  tableRows.push_back({std::string("start to first lobby frame, ") +
                        (warm ? "warm" : "cold") + " picture cache" +
                        (software ? ", --software" : ", default"),
                    Format("%.0f ms (median of 10, max %.0f), %.0f ms of CPU, %.1f MiB resident",
                           At(ms, 0.5), At(ms, 1.0), At(cpuMs, 0.5), rss),
                    "<= 100 ms"});
}
BENCHMARK(BM_StartToLobby)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

// The software renderer's time per frame (gathering, drawing and presenting to the X
// server), the game built in this process on the fixed 1/60 s step.
void BM_FrameTimes(benchmark::State& state) {
  const bool win = state.range(0) == 1;
  std::vector<double> ms;
  for (auto _ : state) {
    FreshHome(win ? "win" : "lobbyframes", true);
    UseCache("frames");
    ms = win ? bench::WinFrameTimes() : bench::LobbyFrameTimes();
  }
  if (ms.empty()) {
    state.SkipWithError("the scene did not run");
    return;
  }
  state.counters["p50_ms"] = At(ms, 0.5);
  state.counters["p99_ms"] = At(ms, 0.99);
  state.counters["max_ms"] = At(ms, 1.0);
  tableRows.push_back({std::string("drawing per frame, --software, ") +
                        (win ? "win sequence of classic stage 995" : "lobby idle, 10 s"),
                    Format("p50 %.3f ms, p99 %.3f ms, max %.2f ms over %.0f frames", At(ms, 0.5),
                           At(ms, 0.99), At(ms, 1.0), static_cast<double>(ms.size())),
                    ""});
}
BENCHMARK(BM_FrameTimes)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

void PrintTable() {
  std::printf("\nbinary: %s\n\n| figure | measured | goal |\n|---|---|---|\n", Binary().c_str());
  for (const Row& r : tableRows) {
    std::printf("| %s | %s | %s |\n", r.figure.c_str(), r.value.c_str(), r.aim.c_str());
  }
}

}  // namespace

int main(int argc, char** argv) {
  bench::XSession x;
  if (!x.ok()) {
    std::fprintf(stderr, "window_bench: cannot start Xvfb (install the xvfb package)\n");
    return 1;
  }
  g_x = &x;
  setenv("DISPLAY", x.display().c_str(), 1);
  setenv("SDL_VIDEODRIVER", "x11", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  setenv("TOVELIN_SEED", "7", 1);
  setenv("TOVELIN_OFFLINE", "1", 1);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  bench::RemoveHomes();
  PrintTable();
  return 0;
}

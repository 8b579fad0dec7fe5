// Start-up and idle figures of the game:
//  - time from starting the tovelin process to its first presented frame, and its resident
//    memory then (the binary's --measure-start line, read through a pipe);
//  - CPU use of the interactive frame loop on the demo scene once nothing animates, and with
//    the window minimised, from getrusage over a few seconds of real time.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/game_app.h"

// Measures the game from outside and from inside. The start-up benchmark spawns the binary with
// its output on a pipe and times until one line arrives, then parses the child's own figures from
// that line. The idle benchmark builds the game in this process, lets the scene settle, and
// compares CPU time and frame counters before and after a stretch of real time. Both set the SDL
// drivers and a home folder named after this process id before any game starts, because the
// settings travel through the environment.
extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

void BM_ProcessStartToFirstFrame(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  std::string home = "/tmp/tovelin_bench_home_" + std::to_string(getpid());
  setenv("TOVELIN_HOME", home.c_str(), 1);
  double spawnToFrame = 0, mainToFrame = 0, rssKiB = 0, faces = 0;
  int runs = 0;
  for (auto _ : state) {
    int fds[2];
    if (pipe(fds) != 0) {
      state.SkipWithError("no pipe");
      return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's standard output becomes the pipe's write end, and its copy of the read end is
    // closed.
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    std::string bin = TOVELIN_BIN;
    std::vector<std::string> args = {bin, "--measure-start", "--software", "--scene", "Demo"};
    // These pointers refer to the strings in args, which must stay unchanged until the spawn
    // returns.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    auto t0 = Clock::now();
    pid_t pid = 0;
    int spawned = posix_spawn(&pid, bin.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent has to drop its write end, or a child that exits without printing a line would
    // leave the read below waiting forever.
    close(fds[1]);
    if (spawned != 0) {
      close(fds[0]);
      state.SkipWithError("cannot start tovelin");
      return;
    }
    std::string line;
    char buffer[256];
    ssize_t n = 0;
    // A line may arrive in pieces, so reading goes on until a newline, the end of the pipe or an
    // error.
    while (line.find('\n') == std::string::npos && (n = read(fds[0], buffer, sizeof buffer)) > 0) {
      line.append(buffer, static_cast<size_t>(n));
    }
    // Taken before waitpid, so the child's shutdown is not counted.
    auto t1 = Clock::now();
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    double ms = 0, processMs = 0;
    long rss = 0;
    int open = 0;
    if (std::sscanf(line.c_str(), "first-frame ms=%lf process_ms=%lf rss_kib=%ld faces=%d", &ms,
                    &processMs, &rss, &open) != 4) {
      state.SkipWithError(("unexpected output: " + line).c_str());
      return;
    }
    spawnToFrame += std::chrono::duration<double, std::milli>(t1 - t0).count();
    mainToFrame += ms;
    rssKiB += static_cast<double>(rss);
    // The last run's value is kept, whereas the other figures are summed and averaged.
    faces = open;
    ++runs;
  }
  state.counters["spawn_to_first_frame_ms"] = spawnToFrame / runs;
  state.counters["main_to_first_frame_ms"] = mainToFrame / runs;
  state.counters["rss_MiB_at_first_frame"] = rssKiB / runs / 1024;
  state.counters["font_faces_open"] = faces;
}
BENCHMARK(BM_ProcessStartToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

// User plus system time of the whole process, all threads included; callers subtract two readings.
double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
         (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// state.range(0): 0 idle and visible, 1 minimised.
void BM_IdleCpu(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  std::string home = "/tmp/tovelin_bench_home_" + std::to_string(getpid());
  setenv("TOVELIN_HOME", home.c_str(), 1);
  const bool minimise = state.range(0) == 1;
  app::AppConfig config;
  config.software = true;
  config.startScene = "Demo";
  for (auto _ : state) {
    auto game = app::GameApp::Create(config);
    if (!game) {
      state.SkipWithError("the game did not start");
      return;
    }
    game->RunInteractive(1.5);  // the demo's tween ends after one second
    // Queues the window event itself instead of asking a window manager to minimise.
    if (minimise) {
      SDL_Event e{};
      e.type = SDL_WINDOWEVENT;
      e.window.event = SDL_WINDOWEVENT_MINIMIZED;
      e.window.windowID = SDL_GetWindowID(game->renderer().window());
      SDL_PushEvent(&e);
    }
    // The counters already include the settling run, so only differences from here count.
    int framesBefore = game->framesRun(), drawnBefore = game->framesDrawn();
    double cpu0 = CpuSeconds();
    auto t0 = Clock::now();
    game->RunInteractive(4.0);
    double wall = std::chrono::duration<double>(Clock::now() - t0).count();
    double cpu = CpuSeconds() - cpu0;
    // Reports only the measured stretch, leaving out creation and settling; UseManualTime below
    // depends on this call.
    state.SetIterationTime(wall);
    // For example, 0.08 s of CPU over 4 s of wall time gives 2 percent.
    state.counters["cpu_percent_of_a_core"] = 100.0 * cpu / wall;
    state.counters["frames_per_s"] = (game->framesRun() - framesBefore) / wall;
    state.counters["drawn_per_s"] = (game->framesDrawn() - drawnBefore) / wall;
    state.counters["minimised"] = game->minimised() ? 1 : 0;
  }
}
BENCHMARK(BM_IdleCpu)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

// Measuring the start: a steady-clock mark in main, the process start time from
// /proc/self/stat, and the resident set from /proc/self/status.
#include "app/start_figures.h"

#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "app/game_app.h"

namespace app {
namespace {

// Times the start and prints the figures as one line. MarkProcessStart sets this mark and
// PrintAfterFirstFrame subtracts it from the current time, so the mark has to be set first;
// process age and resident memory are read from /proc at printing.
std::chrono::steady_clock::time_point mainStartedAt;

// Milliseconds since the kernel started this process (clock-tick resolution, usually 10 ms).
double MillisecondsSinceExec() {
  std::ifstream stat("/proc/self/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  // The process name in parentheses may itself hold spaces or ')', so fields are counted from the
  // last one.
  size_t close = text.rfind(')');
  if (close == std::string::npos) return -1;
  // Skips ") ", which makes the first word read field 3; field 22 is the start time in ticks since
  // boot.
  std::istringstream fields(text.substr(close + 2));
  std::string field;
  unsigned long long startTicks = 0;
  for (int i = 3; i <= 22 && fields >> field; ++i) {
    if (i == 22) startTicks = std::stoull(field);
  }
  timespec boot{};
  clock_gettime(CLOCK_BOOTTIME, &boot);
  double nowMs = boot.tv_sec * 1000.0 + boot.tv_nsec / 1e6;
  // At 100 ticks a second, 12345 ticks are 123450 ms after boot.
  return nowMs - startTicks * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

}  // namespace

void StartFigures::MarkProcessStart() { mainStartedAt = std::chrono::steady_clock::now(); }

long StartFigures::ResidentKiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    // stol skips the blanks after the label and stops at the unit.
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  }
  return 0;
}

void StartFigures::PrintAfterFirstFrame(GameApp& game) {
  double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - mainStartedAt)
          .count();
  std::printf("first-frame ms=%.1f process_ms=%.0f rss_kib=%ld faces=%d\n", ms,
              MillisecondsSinceExec(), ResidentKiB(),
              game.renderer().textures().fonts().openFaces());
  std::fflush(stdout);
}

}  // namespace app

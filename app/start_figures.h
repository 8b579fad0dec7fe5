// Start-up figures printed by `--measure-start`: the time from the process start to the
// first presented frame, and the resident memory then. The start-up benchmark reads them.
#pragma once

namespace app {

class GameApp;

class StartFigures {
 public:
  // Called first thing in main.
  static void MarkProcessStart();
  // One line on standard output:
  //   first-frame ms=<since main> process_ms=<since exec> rss_kib=<resident> faces=<fonts open>
  static void PrintAfterFirstFrame(GameApp& game);
  // Resident memory of this process in KiB (from /proc/self/status), 0 when unknown.
  static long ResidentKiB();
};

}  // namespace app

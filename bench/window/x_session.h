// An X server of the benchmark's own (Xvfb, 1280 x 1024, no GPU) and what it tells about a
// game window: which window belongs to a process, the rectangles drawn into it (the DAMAGE
// extension, one report per drawing request), windows made, and unmapping it (hidden).
#pragma once

#include <sys/types.h>

#include <memory>
#include <string>

namespace bench {

class ChildProcess;

// What the X server saw drawn into one window over a span of time.
struct DrawnFigures {
  int frames = 0;               // bursts of drawing at least 4 ms apart
  double windowShare = 0;       // mean share of the window's pixels updated per frame
  double seconds = 0;
};

class XSession {
 public:
  // Starts Xvfb on a free display; check ok().
  XSession();
  ~XSession();
  XSession(const XSession&) = delete;
  XSession& operator=(const XSession&) = delete;

  bool ok() const;
  // ":N", for DISPLAY.
  const std::string& display() const { return display_; }
  // CPU seconds the X server has used so far.
  double ServerCpuSeconds() const;

  // Waits up to `seconds` for a mapped top-level window of process `pid`; its id or 0.
  unsigned long FindWindow(pid_t pid, double seconds);
  // Counts what is drawn into `window` for `seconds` of real time.
  DrawnFigures WatchDrawing(unsigned long window, double seconds);
  // Unmaps the window, as a window manager does for a minimised one.
  void Unmap(unsigned long window);
  // Top-level windows created since the session started (or since the last call).
  int TakeWindowsCreated();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::unique_ptr<ChildProcess> server_;
  std::string display_;
};

}  // namespace bench

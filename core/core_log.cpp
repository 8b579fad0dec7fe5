// Sink and per-thread capture of the puzzle rules' log; by default one line on standard
// error per entry.
#include "core/core_log.h"

#include <cstdio>
#include <mutex>
#include <utility>

namespace {
// Sends each entry to one of three places: the calling thread's innermost capture, else the shared
// sink, else standard error.
std::mutex sinkMutex;
CoreLogSink& Sink() {
  static CoreLogSink sink;
  return sink;
}
thread_local CoreLogCapture* currentCapture = nullptr;
}  // namespace

void SetCoreLogSink(CoreLogSink sink) {
  std::lock_guard lock(sinkMutex);
  Sink() = std::move(sink);
}

void CoreLog(CoreLogLevel level, std::string_view text) {
  // The capture belongs to this thread alone, so no lock is taken.
  if (currentCapture) {
    currentCapture->lines_.push_back({level, std::string(text)});
    return;
  }
  std::lock_guard lock(sinkMutex);
  if (Sink()) {
    // The sink runs with the lock held, so it must not call SetCoreLogSink.
    Sink()(level, text);
    return;
  }
  // A string_view need not end in a null, so its length is passed along.
  std::fprintf(stderr, "[core %s] %.*s\n", level == CoreLogLevel::Error ? "error" : "info",
               static_cast<int>(text.size()), text.data());
}

// Captures nest: each remembers the one before it and must end in reverse order, as scoped locals
// do.
CoreLogCapture::CoreLogCapture() : previous_(currentCapture) { currentCapture = this; }

CoreLogCapture::~CoreLogCapture() { currentCapture = previous_; }

size_t CoreLogCapture::Count(std::string_view text) const {
  size_t count = 0;
  for (const auto& line : lines_) {
    if (line.text == text) ++count;
  }
  return count;
}

// Log lines go to standard error, or to the innermost capture in tests.
#include "platform/log.h"

#include <cstdio>

namespace eng {
namespace {

// WriteLog stores each message in the innermost live capture, then prints it to standard error
// unless that capture is quiet or the level is below the threshold. Clock, threshold and current
// capture are function-local statics, built on first use, so logging works even during static
// initialisation. Captures form a stack linked through previous_, so they must end in reverse
// order of creation.
std::function<double()>& Clock() {
  static std::function<double()> clock;
  return clock;
}

LogLevel& Threshold() {
  static LogLevel threshold = LogLevel::Warning;
  return threshold;
}

ScopedLogCapture*& ActiveCapture() {
  static ScopedLogCapture* capture = nullptr;
  return capture;
}

const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warn";
    case LogLevel::Error: return "error";
  }
  return "?";
}

}  // namespace

void WriteLog(LogLevel level, std::string_view text) {
  bool echo = true;
  if (ScopedLogCapture* capture = ActiveCapture()) {
    capture->lines_.push_back({level, std::string(text)});
    echo = capture->echo_;
  }
  if (!echo || level < Threshold()) return;
  // Calling an empty std::function throws, so without a clock the stamp is 0.
  const double stamp = Clock() ? Clock()() : 0.0;
  // A string_view need not end in a null byte, so its length is passed as the precision.
  std::fprintf(stderr, "[%9.3f] %-5s %.*s\n", stamp, LevelName(level), static_cast<int>(text.size()),
               text.data());
}

void LogInfo(std::string_view text) { WriteLog(LogLevel::Info, text); }
void LogWarning(std::string_view text) { WriteLog(LogLevel::Warning, text); }
void LogError(std::string_view text) { WriteLog(LogLevel::Error, text); }

void SetLogThreshold(LogLevel level) { Threshold() = level; }
LogLevel LogThreshold() { return Threshold(); }

void SetLogClock(std::function<double()> clock) { Clock() = std::move(clock); }

ScopedLogCapture::ScopedLogCapture(bool echo) : echo_(echo), previous_(ActiveCapture()) {
  ActiveCapture() = this;
}

ScopedLogCapture::~ScopedLogCapture() { ActiveCapture() = previous_; }

bool ScopedLogCapture::Contains(std::string_view fragment) const { return Count(fragment) > 0; }

size_t ScopedLogCapture::Count(std::string_view fragment) const {
  size_t count = 0;
  for (const LogLine& line : lines_) {
    // Counts lines, not occurrences: a fragment found twice in one line adds one.
    if (line.text.find(fragment) != std::string::npos) ++count;
  }
  return count;
}

}  // namespace eng

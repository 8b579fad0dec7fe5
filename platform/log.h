// Developer log: info, warning and error lines on standard error, stamped with the
// scene time. Never shown to the player. Only warnings and errors are written unless the
// threshold is lowered (`tovelin --verbose`). Tests capture every line with ScopedLogCapture.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

void LogInfo(std::string_view text);
void LogWarning(std::string_view text);
void LogError(std::string_view text);

// Lines below this level are not written to standard error; captures still collect them.
// Warning unless set.
void SetLogThreshold(LogLevel level);
LogLevel LogThreshold();

// The stamp on each line; the engine points it at Time::realtimeSinceStartup.
void SetLogClock(std::function<double()> clock);

// Collects every line written while it lives (and still writes them unless told to be quiet).
class ScopedLogCapture {
 public:
  explicit ScopedLogCapture(bool echo = false);
  ~ScopedLogCapture();
  ScopedLogCapture(const ScopedLogCapture&) = delete;
  ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;

  const std::vector<LogLine>& lines() const { return lines_; }
  bool Contains(std::string_view fragment) const;
  size_t Count(std::string_view fragment) const;

 private:
  friend void WriteLog(LogLevel, std::string_view);
  std::vector<LogLine> lines_;
  bool echo_;
  ScopedLogCapture* previous_;
};

}  // namespace eng

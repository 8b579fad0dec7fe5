// Developer log of the puzzle rules. The rules never include the engine, so they write
// through this hook; the app points it at the engine log, tests and tools capture it.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

enum class CoreLogLevel { Info, Error };

using CoreLogSink = std::function<void(CoreLogLevel, std::string_view)>;

// Replaces the sink; an empty function restores the default (standard error).
void SetCoreLogSink(CoreLogSink sink);

void CoreLog(CoreLogLevel level, std::string_view text);
inline void CoreLogInfo(std::string_view text) { CoreLog(CoreLogLevel::Info, text); }
inline void CoreLogError(std::string_view text) { CoreLog(CoreLogLevel::Error, text); }

struct CoreLogLine {
  CoreLogLevel level;
  std::string text;
};

// While it lives, takes every line this thread logs (instead of the sink), so checks that
// run on several threads at once each see only their own lines.
class CoreLogCapture {
 public:
  CoreLogCapture();
  ~CoreLogCapture();
  CoreLogCapture(const CoreLogCapture&) = delete;
  CoreLogCapture& operator=(const CoreLogCapture&) = delete;

  const std::vector<CoreLogLine>& Lines() const { return lines_; }
  size_t Count(std::string_view text) const;  // lines equal to `text`

 private:
  friend void CoreLog(CoreLogLevel, std::string_view);
  std::vector<CoreLogLine> lines_;
  CoreLogCapture* previous_;
};

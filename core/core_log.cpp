// Default sink of the puzzle rules' log: one line on standard error per entry.
#include "core/core_log.h"

#include <cstdio>
#include <utility>

namespace {
CoreLogSink& Sink() {
  static CoreLogSink sink;
  return sink;
}
}  // namespace

void Set_Core_Log_Sink(CoreLogSink sink) { Sink() = std::move(sink); }

void Core_Log(CoreLogLevel level, std::string_view text) {
  if (Sink()) {
    Sink()(level, text);
    return;
  }
  std::fprintf(stderr, "[core %s] %.*s\n", level == CoreLogLevel::Error ? "error" : "info",
               static_cast<int>(text.size()), text.data());
}

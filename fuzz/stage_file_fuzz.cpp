// Fuzz target: the stage file reader. Any text either reads as a stage that writes back
// and reads again to the same stage, or is refused with a reason; a stage that reads is
// then judged by the rules (flood, routes, a short uniqueness search) without crashing.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/core_log.h"
#include "core/stage_map.h"
#include "core/stage_rules.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    SetCoreLogSink([](CoreLogLevel, std::string_view) {});
    return true;
  }();
  (void)quiet;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const StageReadResult read = ReadStageText(text, "fuzz");
  if (!read.ok) {
    if (read.error.empty()) std::abort();  // a refusal always says why
    return 0;
  }
  const StageReadResult again = ReadStageText(WriteStageText(read.map), "fuzz again");
  if (!again.ok || !(again.map == read.map)) std::abort();
  StagePlayProblem(read.map);
  JudgeStage(read.map, 1, /*checkUnique=*/true, /*nodeLimit=*/20'000);
  return 0;
}

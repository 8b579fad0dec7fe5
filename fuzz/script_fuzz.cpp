// Fuzz target: the driving script parser of `--script`. Any text is a list of commands
// that keep to the canvas and the time limit, or one error naming the file and line.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/script.h"

namespace {

bool OnCanvas(float x, float y) { return x >= 0 && x <= 720 && y >= 0 && y <= 1280; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const app::ScriptParse parse = app::ParseScript(text, "fuzz.script");
  if (!parse.ok()) {
    // The error names the file and a line; the commands read so far are not used then.
    if (parse.error.rfind("fuzz.script:", 0) != 0) std::abort();
    return 0;
  }
  int lastLine = 0;
  for (const app::ScriptCommand& c : parse.commands) {
    if (c.line <= lastLine) std::abort();
    lastLine = c.line;
    if (!(c.seconds >= 0 && c.seconds <= app::kMaxScriptSeconds)) std::abort();
    if (c.op == app::ScriptOp::Tap && !OnCanvas(c.x1, c.y1)) std::abort();
    if (c.op == app::ScriptOp::Drag && (!OnCanvas(c.x1, c.y1) || !OnCanvas(c.x2, c.y2)))
      std::abort();
  }
  return 0;
}

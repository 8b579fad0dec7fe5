// The driving script of `tovelin --script FILE`: one command per line, read into a list
// before anything runs, so a mistake anywhere in the file is reported before the game starts.
// Coordinates are pixels of the 720 x 1280 canvas as in a screenshot: x to the right, y down
// from the top-left corner.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// Type: the rest of the line as typed text, for the focused input field (the stage editor).
// WaitPlayer: the game holds still for the player's own gesture (in the browser the page's
// real pointer events): each batch of the window's events that brings input runs one frame,
// until the pointer has been released once; at most `seconds` of real time.
enum class ScriptOp { Wait, Tap, Drag, Key, Shot, ExpectScene, ExpectText, Quit, Type, WaitPlayer };

struct ScriptCommand {
  ScriptOp op = ScriptOp::Quit;
  int line = 0;          // 1-based line in the script file, for messages
  double seconds = 0;    // wait, drag, wait-player
  float x1 = 0, y1 = 0;  // tap, drag start
  float x2 = 0, y2 = 0;  // drag end
  std::string text;      // key or chord ("Ctrl+Z"), shot path, scene name, expected text, typed text
};

struct ScriptParse {
  std::vector<ScriptCommand> commands;
  std::string error;  // "FILE:LINE: what is wrong", empty when the script is good
  bool ok() const { return error.empty(); }
};

// Reads a script. Blank lines and lines starting with '#' are skipped. Screenshot paths
// must be relative and stay below the working folder (no ".."). The text of
// `expect-text` and `expect-scene` is the rest of the line (surrounding quotes removed).
ScriptParse ParseScript(std::string_view source, std::string_view fileName);

// The largest script file read: a script is a few hundred lines, so anything bigger is a
// mistake (a device, a log) and is refused before it fills the memory.
inline constexpr std::size_t kMaxScriptBytes = 1 << 20;

// Reads the script file into `text`; false, with `problem` saying why, when it is no regular
// file, is over kMaxScriptBytes or cannot be read. A pipe or device never blocks the start.
bool ReadScriptFile(const std::string& path, std::string& text, std::string& problem);

// Why a screenshot may not be written to `path` (relative to `folder`, the working folder),
// judged on the disk as it stands: its real place, links resolved, must lie inside `folder`,
// and no link may stand in place of the picture. Empty when it may.
std::string ScreenshotPathProblem(const std::string& path, const std::filesystem::path& folder);

// The longest `wait` or drag a script may ask for, so a typo cannot hang a CI run.
inline constexpr double kMaxScriptSeconds = 600.0;

}  // namespace app

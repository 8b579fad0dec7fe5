// Parser for the driving script: turns lines into commands and names the file and line of
// the first mistake; and where its screenshots may be written.
#include "app/script.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <sstream>

#include "platform/atomic_file.h"
#include "platform/input.h"
#include "platform/path_inside.h"
#include "platform/render.h"

namespace app {
namespace {

using eng::kCanvasHeight;
using eng::kCanvasWidth;

// The '\r' lets scripts with Windows line ends parse like others. The result is a view into the
// same text, which must outlive it.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) {
    s.remove_prefix(1);
  }
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) {
    s.remove_suffix(1);
  }
  return s;
}

// The words are views into s, not copies; RestAfterWord relies on this to find where a word stands
// in its line.
std::vector<std::string_view> Words(std::string_view s) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    size_t start = i;
    while (i < s.size() && s[i] != ' ' && s[i] != '\t') ++i;
    if (i > start) words.push_back(s.substr(start, i - start));
  }
  return words;
}

// The whole word must be a finite number: "1.5s", "+1", "inf" and "nan" are refused. from_chars
// ignores the locale, so the decimal sign is a point everywhere. out is untouched on failure.
bool ParseNumber(std::string_view word, double& out) {
  double value = 0;
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (ec != std::errc() || end != word.data() + word.size() || !std::isfinite(value)) {
    return false;
  }
  out = value;
  return true;
}

// Checks the arguments of one line and keeps the message when one is wrong. A new one is made for
// each line, so error belongs to that line alone.
struct LineParser {
  std::string_view fileName;
  int line;
  std::string error;

  // Returns false every time, so a check can report and fail in one return statement, and
  // ParseScript can chain checks with &&.
  bool Fail(const std::string& message) {
    std::ostringstream out;
    out << fileName << ":" << line << ": " << message;
    error = out.str();
    return false;
  }

  bool Seconds(std::string_view word, bool allowZero, double& out) {
    if (!ParseNumber(word, out))
      return Fail("'" + std::string(word) + "' is not a number of seconds");
    // The upper limit is included. Zero passes only for "wait"; the other timed commands need some
    // time to run in.
    if (out < 0 || (!allowZero && out == 0) || out > kMaxScriptSeconds) {
      return Fail("seconds must be " + std::string(allowZero ? "from 0" : "above 0") + " to " +
                  std::to_string(static_cast<int>(kMaxScriptSeconds)));
    }
    return true;
  }

  bool Point(std::string_view wx, std::string_view wy, float& x, float& y) {
    double dx = 0, dy = 0;
    if (!ParseNumber(wx, dx) || !ParseNumber(wy, dy)) {
      return Fail("'" + std::string(wx) + " " + std::string(wy) + "' is not a canvas point");
    }
    // The edges belong to the canvas, so "tap 0 0" is accepted. The size in the message is written
    // out and must be kept in step with the two constants. x and y are set only after both numbers
    // pass.
    if (dx < 0 || dx > kCanvasWidth || dy < 0 || dy > kCanvasHeight) {
      return Fail("point " + std::string(wx) + " " + std::string(wy) +
                  " lies outside the 720 x 1280 canvas");
    }
    x = static_cast<float>(dx);
    y = static_cast<float>(dy);
    return true;
  }
};

// word must be a view into line, because the distance between their pointers tells where the rest
// begins. One enclosing pair of quotes is taken off, which keeps outer spaces: type " hi " yields
// the text with a space on either side. A single quote mark at one end stays.
std::string_view RestAfterWord(std::string_view line, std::string_view word) {
  auto rest = Trim(line.substr(static_cast<size_t>(word.data() - line.data()) + word.size()));
  if (rest.size() >= 2 && rest.front() == '"' && rest.back() == '"') {
    rest = rest.substr(1, rest.size() - 2);
  }
  return rest;
}

// Relative, without ".." or empty parts, backslashes or control characters: a script can
// only write screenshots below the folder it is run in.
bool IsConfinedPath(std::string_view path) {
  if (path.empty() || path.front() == '/') return false;
  for (char ch : path) {
    // The cast matters where char is signed: bytes of UTF-8 letters would be negative there and
    // count as control characters.
    if (ch == '\\' || static_cast<unsigned char>(ch) < 0x20) return false;
  }
  size_t start = 0;
  // Running up to and including path.size() lets a trailing slash give an empty last part, so
  // "shots/" is refused, as are "a//b.png" and "a/../b.png". A name such as "..a.png" passes,
  // since only a part that is exactly ".." counts.
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string_view part =
        path.substr(start, slash == std::string_view::npos ? slash : slash - start);
    if (part.empty() || part == "..") return false;
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return true;
}

bool EndsWith(std::string_view s, std::string_view suffix) {
  return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

}  // namespace

// All or nothing: the result holds every command, or an error and no commands. Blank lines and
// comments yield no command but are counted, so the line numbers match an editor's. An empty
// source is a valid script without commands.
ScriptParse ParseScript(std::string_view source, std::string_view fileName) {
  ScriptParse result;
  int lineNumber = 0;
  size_t pos = 0;
  while (pos <= source.size()) {
    size_t end = source.find('\n', pos);
    if (end == std::string_view::npos) end = source.size();
    std::string_view raw = source.substr(pos, end - pos);
    pos = end + 1;
    ++lineNumber;
    std::string_view line = Trim(raw);
    if (line.empty() || line.front() == '#') {
      if (end == source.size()) break;
      continue;
    }
    // Tested after comments have been skipped, so a NUL inside a comment line does no harm to the
    // parse.
    if (line.find('\0') != std::string_view::npos) {
      LineParser p{fileName, lineNumber, {}};
      p.Fail("the line holds a NUL character");
      result.error = p.error;
      return result;
    }
    auto words = Words(line);
    // There is at least one word here: the line is trimmed and not empty, so it starts with a
    // character that belongs to a word.
    std::string_view verb = words[0];
    size_t args = words.size() - 1;
    LineParser p{fileName, lineNumber, {}};
    ScriptCommand cmd;
    cmd.line = lineNumber;
    // Must stand first in each chain below: && stops when the count is wrong, so words[1] and
    // beyond are read only when they exist. "tap 10" thus ends with "expected 'tap X Y'".
    auto needArgs = [&](size_t n, const char* usage) {
      if (args == n) return true;
      return p.Fail(std::string("expected '") + usage + "'");
    };
    bool good = true;
    if (verb == "wait") {
      cmd.op = ScriptOp::Wait;
      good = needArgs(1, "wait SECONDS") && p.Seconds(words[1], true, cmd.seconds);
    } else if (verb == "wait-player") {
      cmd.op = ScriptOp::WaitPlayer;
      good = needArgs(1, "wait-player SECONDS") && p.Seconds(words[1], false, cmd.seconds);
    } else if (verb == "tap") {
      cmd.op = ScriptOp::Tap;
      good = needArgs(2, "tap X Y") && p.Point(words[1], words[2], cmd.x1, cmd.y1);
    } else if (verb == "drag") {
      cmd.op = ScriptOp::Drag;
      good = needArgs(5, "drag X1 Y1 X2 Y2 SECONDS") &&
             p.Point(words[1], words[2], cmd.x1, cmd.y1) &&
             p.Point(words[3], words[4], cmd.x2, cmd.y2) && p.Seconds(words[5], false, cmd.seconds);
    } else if (verb == "key") {
      cmd.op = ScriptOp::Key;
      good = needArgs(1, "key NAME");
      if (good) {
        cmd.text = std::string(words[1]);
        // The name is tried out now, so a misspelt key is reported with its line before the script
        // starts, not in the middle of a run.
        if (!eng::Input::ParseChord(cmd.text)) good = p.Fail("unknown key '" + cmd.text + "'");
      }
    } else if (verb == "shot") {
      cmd.op = ScriptOp::Shot;
      good = needArgs(1, "shot PATH.png");
      if (good) {
        cmd.text = std::string(words[1]);
        if (!EndsWith(cmd.text, ".png")) {
          good = p.Fail("a screenshot path must end in .png");
        } else if (!IsConfinedPath(cmd.text)) {
          good = p.Fail("a screenshot path must stay inside the working folder: " + cmd.text);
        }
      }
    } else if (verb == "expect-scene") {
      cmd.op = ScriptOp::ExpectScene;
      good = needArgs(1, "expect-scene NAME");
      if (good) cmd.text = std::string(words[1]);
    } else if (verb == "expect-text") {
      cmd.op = ScriptOp::ExpectText;
      // Taken from the line, not from words, so that runs of spaces inside the text survive.
      cmd.text = std::string(RestAfterWord(line, verb));
      if (cmd.text.empty()) good = p.Fail("expected 'expect-text TEXT'");
    } else if (verb == "type") {
      cmd.op = ScriptOp::Type;
      cmd.text = std::string(RestAfterWord(line, verb));
      if (cmd.text.empty()) good = p.Fail("expected 'type TEXT'");
    } else if (verb == "quit") {
      cmd.op = ScriptOp::Quit;
      good = needArgs(0, "quit");
    } else {
      good = p.Fail("unknown command '" + std::string(verb) + "'");
    }
    if (!good) {
      result.error = p.error;
      // Commands from earlier lines are dropped, so that half a script can never be played.
      result.commands.clear();
      return result;
    }
    result.commands.push_back(std::move(cmd));
    if (end == source.size()) break;
  }
  return result;
}

// text is replaced only on success; on failure it stays as it was and problem says why. A file
// above kMaxScriptBytes is meant to be refused by the reader, not cut short.
bool ReadScriptFile(const std::string& path, std::string& text, std::string& problem) {
  std::string error;
  std::optional<std::string> read = eng::ReadSmallFile(path, kMaxScriptBytes, &error);
  if (!read) {
    problem = "the script " + path + " is refused: " + error;
    return false;
  }
  text = std::move(*read);
  return true;
}

// Checks the path against the disk as it is now, where the parser saw only text. An empty result
// means no objection.
std::string ScreenshotPathProblem(const std::string& path, const std::filesystem::path& folder) {
  namespace fs = std::filesystem;
  if (!IsConfinedPath(path))
    return "a screenshot path must stay inside the working folder: " + path;
  const fs::path file = folder / path;
  std::error_code ec;
  // symlink_status looks at the link itself, not at its target, so a link to a file inside the
  // folder is refused too. A file that does not exist yet is no link and passes.
  if (fs::is_symlink(fs::symlink_status(file, ec))) {
    return "a link stands where the screenshot would go: " + path;
  }
  // With ".." already ruled out, a linked folder on the way is what can still lead outside.
  if (!eng::LiesInside(file, folder)) {
    return "the screenshot path leads out of the working folder through a link: " + path;
  }
  return {};
}

}  // namespace app

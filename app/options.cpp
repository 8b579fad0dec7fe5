// Command-line parsing for the game binary: one table of options drives both the parser
// and the --help text, so the two never disagree.
#include "app/options.h"

#include <functional>
#include <string_view>

namespace app {
namespace {

// A decimal count; 0 for anything else (so the range check reports it).
int ParseCount(const std::string& text) {
  // Four digits are enough for the limit of 1000 and keep n at 9999 or below, so the sum cannot
  // overflow. "0040" gives 40, while "00040", "-5" and "4x" give 0.
  if (text.empty() || text.size() > 4) return 0;
  int n = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return 0;
    n = n * 10 + (c - '0');
  }
  return n;
}

// Stores the value of an option that takes one; returns what was wrong, or "".
using Store = std::function<std::string(Options&, const std::string& value)>;

// One row of the table. valueName decides which function ParseOptions calls: set when it is null,
// store otherwise. The call is made without a test, so a row with the wrong one filled would throw
// std::bad_function_call when its option is used.
struct OptionInfo {
  const char* name;       // "--stage"
  char shortName;         // 'h', or 0
  const char* valueName;  // "N", or null for a switch
  bool developer;         // listed under the developers' heading
  const char* help;
  std::function<void(Options&)> set;  // a switch
  Store store;                        // an option with a value
};

// Makes the store function for a free text field. The member pointer is captured by value, so the
// function can live on in the static table. No text is refused here, as ParseOptions has already
// turned away an empty one.
Store Text(std::string Options::*field) {
  return [field](Options& o, const std::string& value) {
    o.*field = value;
    return std::string();
  };
}

// The name is captured as a bare pointer, so it must outlive the table; the rows pass string
// literals. The field is written before the range check: "--stage 1001" leaves stage at 1001
// together with an error, so callers must look at error before they use any field.
Store Count(int Options::*field, const char* name) {
  return [field, name](Options& o, const std::string& value) {
    o.*field = ParseCount(value);
    if (o.*field < 1 || o.*field > 1000) return std::string(name) + " needs a number from 1 to 1000";
    return std::string();
  };
}

// Built on the first call and kept until the process ends, which keeps the pointers that Find
// returns valid. The order of the rows is the order of the lines in --help, within each of its two
// headings.
const std::vector<OptionInfo>& Table() {
  static const std::vector<OptionInfo> table = {
      {"--help", 'h', nullptr, false, "show this text and exit",
       [](Options& o) { o.help = true; }, nullptr},
      {"--version", 'V', nullptr, false, "show the version and exit",
       [](Options& o) { o.version = true; }, nullptr},
      {"--verbose", 'v', nullptr, false, "log every event, not only warnings and errors",
       [](Options& o) { o.verbose = true; }, nullptr},
      {"--mode", 0, "MODE", false, "start a stage of classic or rotation mode", nullptr,
       [](Options& o, const std::string& value) {
         // Kept even when it is refused, as in Count; the error is what stops the run.
         o.mode = value;
         return value == "classic" || value == "rotation"
                    ? std::string()
                    : std::string("--mode must be classic or rotation");
       }},
      {"--stage", 0, "N", false, "start at stage N (default: the player's next stage)", nullptr,
       Count(&Options::stage, "--stage")},
      {"--editor", 0, nullptr, false, "open the stage editor",
       [](Options& o) { o.editor = true; }, nullptr},
      {"--software", 0, nullptr, false, "draw with the software renderer",
       [](Options& o) { o.software = true; }, nullptr},
      {"--list-reminders", 0, nullptr, false, "print the reminders scheduled on this computer",
       [](Options& o) { o.listReminders = true; }, nullptr},
      {"--script", 0, "FILE", true,
       "play a driving script on a fixed 1/60 s step (see the manual page)",
       nullptr, Text(&Options::script)},
      {"--scene", 0, "NAME", true, "start in the named scene", nullptr, Text(&Options::scene)},
      {"--autoplay", 0, "N", true, "play stages 1 to N of both modes and print the frame times",
       nullptr, Count(&Options::autoplay, "--autoplay")},
      {"--present-every", 0, "N", true, "with --autoplay: show only every n-th frame (faster)",
       nullptr, Count(&Options::presentEvery, "--present-every")},
      {"--measure-start", 0, nullptr, true,
       "print the start-up figures after the first usable frame and exit",
       [](Options& o) { o.measureStart = true; }, nullptr},
  };
  return table;
}

// Only whole words match: there are no shortened names, and short options cannot be joined, so
// "-vh" is unknown. Null means no row matched.
const OptionInfo* Find(std::string_view word) {
  for (const OptionInfo& info : Table()) {
    if (word == info.name) return &info;
    if (info.shortName && word.size() == 2 && word[0] == '-' && word[1] == info.shortName)
      return &info;
  }
  return nullptr;
}

// Called once for each heading; a row appears under the one its developer flag names. Rows without
// a short name get four spaces in place of "-h, ", so the long names line up.
void AppendHelp(std::string& text, bool developer) {
  for (const OptionInfo& info : Table()) {
    if (info.developer != developer) continue;
    std::string left = "  ";
    left += info.shortName ? std::string("-") + info.shortName + ", " : std::string("    ");
    left += info.name;
    if (info.valueName) left += std::string(" ") + info.valueName;
    // Help texts start at column 26. "  -h, --help" has 12 characters and gets 14 spaces; the
    // longest left part now, "      --present-every N", has 23. A longer one would still get a
    // single space and push its own help text to the right.
    if (left.size() < 26) left.resize(26, ' ');
    else left += ' ';
    text += left + info.help + "\n";
  }
}

}  // namespace

// Works from left to right and stops at the first mistake, so error holds one message and later
// words are not looked at. When an option is repeated the last value stays: "--stage 3 --stage 40"
// gives 40.
Options ParseOptions(const std::vector<std::string>& args) {
  Options o;
  for (size_t i = 0; i < args.size() && o.error.empty(); ++i) {
    const std::string& word = args[i];
    // --name=value: the value is glued on; a switch takes none.
    const size_t equals = word.rfind("--", 0) == 0 ? word.find('=') : std::string::npos;
    // With no '=' the position is npos and substr takes the whole word. "--stage=40" is looked up
    // as "--stage"; "-h=1" is not split, as it lacks the two dashes, and so is unknown.
    const std::string name = word.substr(0, equals);
    const OptionInfo* info = Find(name);
    if (!info) {
      o.error = "unknown option '" + name + "'";
      break;
    }
    if (!info->valueName) {
      if (equals != std::string::npos) {
        o.error = name + " takes no value";
      } else {
        info->set(o);
      }
      continue;
    }
    std::string value;
    if (equals != std::string::npos) {
      value = word.substr(equals + 1);
    } else if (i + 1 < args.size()) {
      // Moves i past the value so that the loop does not read it as an option. The next word is
      // taken whatever it looks like: "--script --verbose" asks for a script file named
      // "--verbose".
      value = args[++i];
    }
    // Covers three cases at once: "--stage=" with nothing after it, "--stage" as the last word,
    // and an empty argument following it.
    if (value.empty()) {
      o.error = name + " needs a value";
    } else {
      // An empty string from store means success, and it also keeps the loop going, since the loop
      // runs while error is empty.
      o.error = info->store(o, value);
    }
  }
  return o;
}

std::string UsageText() {
  std::string text =
      "Usage: tovelin [OPTION]...\n"
      "Tovelin: lay the pipes so the water reaches every fish, then watch the rabbits bring\n"
      "their carrots home.\n"
      "\n"
      "Options:\n";
  AppendHelp(text, false);
  text +=
      "\n"
      "Keys: arrows move the ring over board and tray, Return lifts and drops, Space turns,\n"
      "H asks for a hint, Escape closes the top panel, Ctrl+Z undoes a move, Ctrl+Y or\n"
      "Ctrl+Shift+Z redoes it, R starts the stage again, F11 switches fullscreen, Ctrl+Q quits.\n"
      "Elsewhere Tab and the arrows move the ring over the buttons and Return presses; M opens\n"
      "the stage map from the lobby, F1 how to play.\n"
      "Progress is kept in $XDG_DATA_HOME/tovelin (else ~/.local/share/tovelin), or in\n"
      "$TOVELIN_HOME when set.\n"
      "\n"
      "For developers and tests:\n";
  AppendHelp(text, true);
  text +=
      "  With SDL_VIDEODRIVER=offscreen and SDL_AUDIODRIVER=dummy the game needs no display\n"
      "  and no sound card.\n"
      "\n"
      "More in the manual page: man 6 tovelin\n";
  return text;
}

}  // namespace app

// Command-line parsing for the game binary.
#include "app/options.h"

namespace app {
namespace {
// A decimal count; 0 for anything else (so the range check reports it).
int ParseCount(const std::string& text) {
  if (text.empty() || text.size() > 4) return 0;
  int n = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return 0;
    n = n * 10 + (c - '0');
  }
  return n;
}
}  // namespace

Options ParseOptions(const std::vector<std::string>& args) {
  Options o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size() || args[i + 1].empty()) {
        o.error = a + " needs a value";
        return;
      }
      out = args[++i];
    };
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--version") {
      o.version = true;
    } else if (a == "--editor") {
      o.editor = true;
    } else if (a == "--software") {
      o.software = true;
    } else if (a == "--measure-start") {
      o.measureStart = true;
    } else if (a == "--list-reminders") {
      o.listReminders = true;
    } else if (a == "--script") {
      value(o.script);
    } else if (a == "--scene") {
      value(o.scene);
    } else if (a == "--mode") {
      value(o.mode);
      if (o.error.empty() && o.mode != "classic" && o.mode != "rotation") {
        o.error = "--mode must be classic or rotation";
      }
    } else if (a == "--stage" || a == "--autoplay" || a == "--present-every") {
      std::string text;
      value(text);
      int& number = a == "--stage" ? o.stage : a == "--autoplay" ? o.autoplay : o.presentEvery;
      if (o.error.empty()) number = ParseCount(text);
      if (o.error.empty() && (number < 1 || number > 1000)) {
        o.error = a + " needs a number from 1 to 1000";
      }
    } else {
      o.error = "unknown option '" + a + "'";
    }
    if (!o.error.empty()) break;
  }
  return o;
}

std::string UsageText() {
  return "Usage: tovelin [OPTIONS]\n"
         "Tovelin: lead the water through the pipes to the fish.\n"
         "\n"
         "  --help            show this text and exit\n"
         "  --version         show the version and exit\n"
         "  --script FILE     play a driving script on a fixed 1/60 s step (see docs/driving.md)\n"
         "  --scene NAME      start in the named scene\n"
         "  --mode MODE       start a stage of classic or rotation mode\n"
         "  --stage N         start at stage N (default: the player's next stage)\n"
         "  --autoplay N      play stages 1 to N of both modes and print the frame times\n"
         "  --present-every N with --autoplay: show only every n-th frame (faster)\n"
         "  --editor          open the stage editor\n"
         "  --software        draw with the software renderer\n"
         "  --measure-start   print the start-up figures after the first usable frame, exit\n"
         "  --list-reminders  print the reminders scheduled on this computer and exit\n"
         "\n"
         "Keys: F11 switches fullscreen. With SDL_VIDEODRIVER=offscreen and\n"
         "SDL_AUDIODRIVER=dummy the game needs no display and no sound card.\n";
}

}  // namespace app

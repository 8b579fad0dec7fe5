// The command line of `tovelin`: what to run and how, read without side effects so the
// choices are tested on their own. Options take the usual forms: `--stage 40`,
// `--stage=40`, and the short `-h`, `-V`, `-v`.
#pragma once

#include <string>
#include <vector>

namespace app {

struct Options {
  bool help = false;
  bool version = false;
  bool verbose = false;        // every log line, not only warnings and errors
  bool editor = false;
  bool software = false;       // draw with the software renderer
  bool measureStart = false;   // print the start-up figures after the first frame and exit
  bool listReminders = false;  // print the scheduled reminders and exit
  std::string script;          // --script FILE
  std::string scriptText;      // a script's own text instead of a file (the page address)
  std::string scene;           // --scene NAME: start in this scene instead of the first
  std::string mode;            // --mode classic|rotation: the game mode to start in
  int stage = 0;               // --stage N: the stage to start at (1 ... 1000)
  int autoplay = 0;            // --autoplay N: play stages 1 to N of both modes and exit
  int presentEvery = 1;        // --present-every N: the autoplay shows every n-th frame
  std::string error;           // a bad command line, with what was wrong
};

Options ParseOptions(const std::vector<std::string>& args);

// The text of --help: the player's options, then the developers' under their own heading.
std::string UsageText();

}  // namespace app

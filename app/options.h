// The command line of `tovelin`: what to run and how, read without side effects so the
// choices are tested on their own.
#pragma once

#include <string>
#include <vector>

namespace app {

struct Options {
  bool help = false;
  bool version = false;
  bool editor = false;
  bool software = false;      // draw with the software renderer
  bool measureStart = false;  // print the start-up figures after the first frame and exit
  std::string script;         // --script FILE
  std::string scene;          // --scene NAME: start in this scene instead of the first
  std::string error;          // a bad command line, with what was wrong
};

Options ParseOptions(const std::vector<std::string>& args);

// The text of --help.
std::string UsageText();

}  // namespace app

// `tovelin --autoplay N`: plays stages 1 to N of classic and then rotation mode through
// real pointer events on the fixed step, choosing its moves from each stage's stored
// solution, and prints how many stages were won and how long the frames took.
#pragma once

namespace app {

class GameApp;

struct AutoplayConfig {
  int stages = 0;        // plays stages 1 ... stages of each mode
  int presentEvery = 1;  // presents every n-th frame to the window (the rest only gather)
};

// Returns 0 when every stage was won, 1 otherwise (with the reason on standard error).
int RunAutoplay(GameApp& game, const AutoplayConfig& config);

}  // namespace app

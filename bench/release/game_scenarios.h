// Figures measured inside this process on the real SDL game (offscreen window, software
// drawing): the lobby's idle CPU use, the game work per frame of a 7 x 7 stage's win
// sequence, and the switch from the next-stage button to the next playable board.
#pragma once

#include <vector>

class StageSession;
namespace app {
class GameApp;
}

namespace bench {

// The session of the game scene in play, or null.
StageSession* SessionOf(app::GameApp& game);
// The game scene's stage is won: its next-stage button is about to come up.
bool StageWon(app::GameApp& game);
// The stage's stored solution stands on the board at once and is checked, as the
// developer's solve button does it, so the win sequence starts.
void SolveStage(app::GameApp& game);

struct IdleFigures {
  bool ok = false;
  double cpuPercent = 0;  // of one core, user + system
  double framesPerSecond = 0;
  double drawnPerSecond = 0;
};
// The open lobby of a returning player (consent given) on the interactive 60 fps loop,
// after its arrival settles, for `seconds` of real time; minimised first when asked.
IdleFigures MeasureLobbyIdle(bool minimise, double seconds);

struct WinFigures {
  bool ok = false;
  std::vector<double> workMs;  // per frame of the win sequence, without drawing
  std::vector<double> drawMs;  // per frame, drawing alone
  // From the tap on the next-stage button to the first presented frame of the next
  // stage in play: the CPU time of those frames (work + drawing) and how many there were.
  double switchMs = 0;
  int switchFrames = 0;
  // Building a stage directly: BuildStage + StartGame and the frame that shows it (median).
  double buildMs = 0;
};
// Classic stage 995 (7 x 7): the solution placed, the check run, frames stepped on the
// fixed 1/60 s clock until the next-stage button is up; then the switch to stage 996.
WinFigures MeasureWinAndSwitch();

}  // namespace bench

// Starting the game scene from the command line: the mode and stage a run opens with, as
// the lobby hands them over (the player's next stage when no stage is given).
#pragma once

#include <string>

namespace app {

struct Options;

// True when the command line asks for the game scene (a mode or a stage).
bool WantsInGame(const Options& options);
// Writes the mode and stage into the run's managers; call once the engine exists and
// before the first frame.
void PrepareInGameStart(const Options& options);

}  // namespace app

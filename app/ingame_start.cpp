// The mode and stage the game scene starts with.
#include "app/ingame_start.h"

#include "app/options.h"
#include "data/player_data.h"
#include "platform/engine.h"
#include "screens/stage_choice.h"

namespace app {

bool WantsInGame(const Options& options) { return !options.mode.empty() || options.stage > 0; }

void PrepareInGameStart(const Options& options) {
  eng::GetService<PlayerData>().LoadRecord(false);
  // Stage 0 lets the scene take the player's next stage of the mode.
  eng::GetService<StageChoice>().Choose(options.mode == "rotation" ? kRotationMode : kClassicMode,
                                        options.stage);
}

}  // namespace app

// The mode and stage the game scene starts with.
#include "app/ingame_start.h"

#include "app/options.h"
#include "data/player_data.h"
#include "data/stage_library.h"
#include "platform/engine.h"

namespace app {

bool WantsInGame(const Options& options) { return !options.mode.empty() || options.stage > 0; }

void PrepareInGameStart(const Options& options) {
  PlayerData& user = eng::GetService<PlayerData>();
  user.LoadRecord(false);
  user.gameMode = options.mode == "rotation" ? kRotationMode : kClassicMode;
  // 0 lets the scene take the player's next stage of the mode.
  eng::GetService<StageLibrary>().currentStage = options.stage;
}

}  // namespace app

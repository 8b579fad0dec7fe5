// The mode and stage the game scene starts with.
#include "app/ingame_start.h"

#include "app/options.h"
#include "data/user_data_manager.h"
#include "ingame/pipe_data_manager.h"
#include "platform/engine.h"

namespace app {

bool WantsInGame(const Options& options) { return !options.mode.empty() || options.stage > 0; }

void PrepareInGameStart(const Options& options) {
  UserData_Manager& user = eng::GetService<UserData_Manager>();
  user.LoadFile(false);
  user.PIPEGAME_TYPE_ = options.mode == "rotation" ? PGT_ROTATION : PGT_CLASSIC;
  // 0 lets the scene take the player's next stage of the mode.
  eng::GetService<PipeDataManager>().Cur_Stage_ = options.stage;
}

}  // namespace app

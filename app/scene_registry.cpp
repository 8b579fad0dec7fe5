// Registration of every scene of the game with the world.
#include "app/scene_registry.h"

#include "app/ads_scene.h"
#include "app/demo_scene.h"
#include "editor/map_tool_scene.h"
#include "ingame/in_game_scene.h"
#include "ingame/pipe_data_manager.h"
#include "lobby/lobby_scene.h"
#include "lobby/lobby_services.h"
#include "platform/engine.h"
#include "platform/scene.h"
#include "services/services_showcase.h"

namespace app {

void RegisterScenes(eng::World& world) {
  world.RegisterScene(std::string(kDemoScene), [] { BuildDemoScene(); });
  world.RegisterScene(kServicesShowcaseScene, [] { BuildServicesShowcaseScene(); });
  world.RegisterScene(std::string(kAdsDemoScene), [] { BuildAdsDemoScene(); });
  world.RegisterScene(kMapToolScene, [] { BuildMapToolScene(); });
  ingame::RegisterInGameScene(world);
  Register_Lobby_Scenes(world);
  // The lobby hands the chosen stage to the game scene's stage holder.
  Lobby_Services::Get().SetCurStage = [](int32_t stage) {
    eng::GetService<PipeDataManager>().Cur_Stage_ = stage;
  };
}

std::string StartScene(const eng::World& world) {
  // A plain start opens the intro, which leads to the lobby (--mode and --stage start the
  // game scene directly, see main.cpp).
  for (const char* name : {"Intro", "1_PipeInGame"}) {
    if (world.HasScene(name)) return name;
  }
  return std::string(kDemoScene);
}

}  // namespace app

// Registration of every scene of the game with the world.
#include "app/scene_registry.h"

#include "app/demo_scene.h"
#include "editor/map_tool_scene.h"
#include "ingame/in_game_scene.h"
#include "platform/scene.h"

namespace app {

void RegisterScenes(eng::World& world) {
  world.RegisterScene(std::string(kDemoScene), [] { BuildDemoScene(); });
  world.RegisterScene(kMapToolScene, [] { BuildMapToolScene(); });
  ingame::RegisterInGameScene(world);
}

std::string StartScene(const eng::World& world) {
  // Until the lobby exists, a plain start opens the game at the player's next stage.
  for (const char* name : {"Intro", "1_PipeInGame"}) {
    if (world.HasScene(name)) return name;
  }
  return std::string(kDemoScene);
}

}  // namespace app

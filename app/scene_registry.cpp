// Registration of every scene of the game with the world.
#include "app/scene_registry.h"

#include "app/ads_demo_scene.h"
#include "app/demo_scene.h"
#include "data/game_layers.h"
#include "editor/editor_scene.h"
#include "ingame/in_game_scene.h"
#include "lobby/lobby_scenes.h"
#include "platform/engine.h"
#include "platform/scene.h"
#include "screens/scene_names.h"
#include "services/services_showcase.h"
#include "stagemap/stage_map_scene.h"

namespace app {

// The layers are declared before the first scene is registered; keep new scenes below that call.
// The lambdas registered here build their scene only when called, so registering is no loading.
void RegisterScenes(eng::World& world) {
  DeclareGameLayers(world);
  world.RegisterScene(std::string(kDemoScene), [] { BuildDemoScene(); });
  world.RegisterScene(kServicesShowcaseScene, [] { BuildServicesShowcaseScene(); });
  world.RegisterScene(std::string(kAdsDemoScene), [] { BuildAdsDemoScene(); });
  world.RegisterScene(kStageEditorScene, [] { BuildEditorScene(); });
  ingame::RegisterInGameScene(world);
  RegisterLobbyScenes(world);
  stagemap::RegisterStageMapScene(world);
}

// Gives only a name, so the scene must have been registered with the world before it can be
// opened.
std::string StartScene() { return kIntroScene; }

}  // namespace app

// Registration of every scene of the game with the world.
#include "app/scene_registry.h"

#include "app/demo_scene.h"
#include "platform/scene.h"

namespace app {

void RegisterScenes(eng::World& world) {
  world.RegisterScene(std::string(kDemoScene), [] { BuildDemoScene(); });
}

std::string StartScene(const eng::World& world) {
  for (const char* name : {"Intro"}) {
    if (world.HasScene(name)) return name;
  }
  return std::string(kDemoScene);
}

}  // namespace app

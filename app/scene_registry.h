// The scenes the app knows, by name: every scene of the game and the engine's demo scenes
// are registered with the world in scene_registry.cpp, after the game's sorting layers.
#pragma once

#include <string>

namespace eng {
class World;
}

namespace app {

void RegisterScenes(eng::World& world);
// The scene a plain start opens: the intro, which leads to the lobby (--mode and --stage
// start the game scene directly, see main.cpp).
std::string StartScene();

}  // namespace app

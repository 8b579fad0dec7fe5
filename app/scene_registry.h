// The scenes the app knows, by name. Each scene library adds one registration line in
// scene_registry.cpp; the app starts in the first scene of kStartOrder that is registered.
#pragma once

#include <string>

namespace eng {
class World;
}

namespace app {

void RegisterScenes(eng::World& world);
// The scene a plain start opens: "Intro" once the game has it, else the engine demo.
std::string StartScene(const eng::World& world);

}  // namespace app

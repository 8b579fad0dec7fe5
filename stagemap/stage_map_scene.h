// The "StageMap" scene: its layout and its registration with the world.
#pragma once

#include "platform/scene.h"

namespace stagemap {

void BuildStageMapScene();
void RegisterStageMapScene(eng::World& world);

}  // namespace stagemap

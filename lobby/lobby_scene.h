// The two scenes of the lobby library: "Intro" (logo, loading spinner, Intro_Manager) and
// "0_Lobby" (the backdrop with its cameras, the start and bottom buttons, every panel and
// the message popup, and the Lobby_Manager that ties them together).
#pragma once

namespace eng {
class World;
}

void Build_Intro_Scene();
void Build_Lobby_Scene();
// Registers both scenes with the world.
void Register_Lobby_Scenes(eng::World& world);

// The two scenes of the lobby library: "Intro" (logo, loading spinner, IntroScreen) and
// "0_Lobby" (the backdrop with its cameras, the start and bottom buttons, every panel and
// the message popup, and the Lobby that ties them together).
#pragma once

namespace eng {
class World;
}

void BuildIntroScene();
void BuildLobbyScene();
// Registers both scenes with the world.
void RegisterLobbyScenes(eng::World& world);

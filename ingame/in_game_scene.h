// The game scene "1_PipeInGame": its cameras (backdrop, board, interface), the canvases,
// the roots of the board, tray, carried pieces and clouds, the templates of cells, pieces,
// tray entries, items and clouds, the labels, the buttons and the message box.
#pragma once

namespace eng {
class World;
}

namespace ingame {

// Builds the scene in the current engine (a scene builder).
void BuildInGameScene();
// Registers "1_PipeInGame" with the world.
void RegisterInGameScene(eng::World& world);

}  // namespace ingame

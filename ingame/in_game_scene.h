// The game scene "1_PipeInGame": its cameras (backdrop, board, interface), the canvases,
// the roots of the board, tray, carried pieces and clouds, the templates of cells, pieces,
// tray entries, items and clouds, the labels, the buttons and the message box; and the
// object "PipeInGameManager" that carries the stage session and the parts it is wired to.
#pragma once

#include "ingame/in_game_names.h"
#include "platform/engine.h"
#include "platform/scene.h"

namespace ingame {

// Builds the scene in the current engine (a scene builder).
void BuildInGameScene();
// Registers "1_PipeInGame" with the world.
void RegisterInGameScene(eng::World& world);

// A part of the game scene loaded in `world` (the session or one it is wired to), or null
// when no game scene is loaded.
template <class T>
T* FindInGamePart(const eng::World& world) {
  eng::SceneObject* object = world.Find(kSessionObject);
  return object ? object->GetComponent<T>() : nullptr;
}

}  // namespace ingame

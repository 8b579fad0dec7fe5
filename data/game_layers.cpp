// The declaration of the game's sorting layers on a world.
#include "data/game_layers.h"

#include "platform/scene.h"

void DeclareGameLayers(eng::World& world) {
  world.sortingLayers().Declare(GameLayers::kDrawingOrder);
}

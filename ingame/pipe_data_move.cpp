// A carried piece picture.
#include "ingame/pipe_data_move.h"

#include "ingame/pipe_in_game_manager.h"

// Stores the kind and redraws the carried picture at once, with no timed turn.
void PipeData_Move::Set_Data(PIPE_TYPE pType) {
  PIPE_TYPE_ = pType;
  if (eng::SpriteRenderer* sprite = Sprite_Pipe_.get()) {
    PipeInGameManager::Set_Sprite(pType, *sprite, 0);
  }
}

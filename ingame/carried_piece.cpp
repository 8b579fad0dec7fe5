// A carried piece picture.
#include "ingame/carried_piece.h"

#include "ingame/in_game_controller.h"

void CarriedPiece::Set_Data(PieceKind pType) {
  kind = pType;
  if (eng::SpriteRenderer* sprite = piecePicture.get()) {
    InGameController::DrawPicture(pType, *sprite, 0);
  }
}

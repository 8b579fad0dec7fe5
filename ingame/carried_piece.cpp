// A carried piece picture.
#include "ingame/carried_piece.h"

#include "ingame/piece_picture.h"

// Records the kind first, then redraws the picture if a renderer exists.
void CarriedPiece::ShowKind(PieceKind newKind) {
  kind = newKind;
  if (eng::SpriteRenderer* sprite = piecePicture.get()) DrawPiecePicture(kind, *sprite, 0);
}
